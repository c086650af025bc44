#!/usr/bin/env bash
# Builds both trees and runs every test: natively against Brenn7_Instr.so,
# and under Wine against the real Brenn7_Instr.gau; then the parameter-string
# fuzzer (tools/fuzz.sh). The live viewer's test (ctest view_live, in both)
# starts an Xvfb of its own on display :89 and stops it; tools/setup.sh
# installs Xvfb, xdotool and ImageMagick.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
jobs=$(nproc)
for preset in native win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done
status=0
ctest --preset native -j "$jobs" || status=1
ctest --preset win32 -j "$jobs" || status=1
# Parameter strings under libFuzzer with the sanitizers, about a minute.
tools/fuzz.sh 60 || status=1
exit $status
