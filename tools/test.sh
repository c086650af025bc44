#!/usr/bin/env bash
# Builds the trees and runs every test: natively against Brenn7_Instr.so,
# natively again under AddressSanitizer, UndefinedBehaviorSanitizer and leak
# detection (the asan preset: any report fails its test), and under Wine
# against the real Brenn7_Instr.gau, and each libFuzzer target for a short
# while (tools/fuzz.sh): the four side by side once built. The live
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
# The trees one after another, each with every core (the fuzz preset too,
# so that the runs below only run).
for preset in native asan win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
status=0
# Every C++ source as .clang-format writes it (tables fenced).
tools/format.sh --check || status=1
# The three suites and the fuzzers (parameter strings, panel files,
# scenarios and bitmaps under libFuzzer with the sanitizers, 25 seconds
# each) side by side, each with half the cores (a suite's cases wait on
# their processes' start, under Wine most of all); each one's output whole
# after.
per=$(( jobs / 2 > 2 ? jobs / 2 : 2 ))
logs=build/test-logs
mkdir -p "$logs"
pids=()
for preset in native asan win32; do
  ctest --preset "$preset" -j "$per" >"$logs/$preset.log" 2>&1 &
  pids+=($!)
done
B7_FUZZ_JOBS=$per tools/fuzz.sh 25 >"$logs/fuzz.log" 2>&1 &
pids+=($!)
names=(native asan win32 fuzz)
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then result=passed; else result=FAILED; status=1; fi
  echo "==== ${names[$i]}: $result"
  cat "$logs/${names[$i]}.log"
done
exit $status
