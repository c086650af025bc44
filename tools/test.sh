#!/usr/bin/env bash
# Builds the trees and runs every test: natively against Brenn7_Instr.so,
# natively again under AddressSanitizer, UndefinedBehaviorSanitizer and leak
# detection (the asan preset: any report fails its test), and under Wine
# against the real Brenn7_Instr.gau; then each libFuzzer target for a short
# while (tools/fuzz.sh, under three minutes with its build). The live
# viewer's test (ctest view_live, in both hosts) starts an Xvfb of its own
# and stops it; tools/setup.sh installs Xvfb, xdotool and ImageMagick.
# The sources are checked against .clang-format (tools/format.sh --check).
# The packages are made from the native and win32 trees and checked by
# their ctest (packages, packages_linux, packages_windows_like).
# Jobs: CMAKE_BUILD_PARALLEL_LEVEL when set, else one a core; the build
# holds compiles back to what the free memory holds (CMakeLists.txt).
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
for preset in native asan win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done
status=0
# Every C++ source as .clang-format writes it (tables fenced).
tools/format.sh --check || status=1
ctest --preset native -j "$jobs" || status=1
ctest --preset asan -j "$jobs" || status=1
ctest --preset win32 -j "$jobs" || status=1
# Parameter strings, panel files, scenarios and bitmaps under libFuzzer with
# the sanitizers, 25 seconds each.
tools/fuzz.sh 25 || status=1
exit $status
