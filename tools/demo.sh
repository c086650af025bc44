#!/usr/bin/env bash
# Builds both trees and shows the first instruments on the bench.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
jobs=$(nproc)
for preset in native win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done
bench=build/native/gaugebench
module=build/native/Brenn7_Instr.so
set -x
"$bench" list "$module"
"$bench" show "$module" Airspeed_Kts --set 61=140
"$bench" show "$module" Altimeter --set 74=3250 --set 76=29.92 --click 20,220
"$bench" show "$module" Vertical_Speed --set 65=650
