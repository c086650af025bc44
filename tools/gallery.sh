#!/usr/bin/env bash
# Draws docs/gallery.png: every gauge of the catalogue, through the bench,
# with the module's own bitmaps, at a typical and at a telling state.
set -eu
cd "$(dirname "$0")/.."
cmake --preset native >/dev/null
cmake --build --preset native -j4 --target b7gallery Brenn7_Instr >/dev/null
build/native/b7gallery build/native/Brenn7_Instr.so docs/gallery.png
echo "wrote docs/gallery.png"
