#!/usr/bin/env bash
# Builds the fuzz targets with the fuzz preset (clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, into build/fuzz; the
# native tree must be configured, since its generator draws the bitmaps),
# then runs the parameter-string fuzzer tests/fuzz/parameter_fuzz.cpp for a
# bounded time. Any finding (crash, sanitizer report, failed check, timeout)
# makes the script fail; its input is kept in build/fuzz/artifacts.
#
#   tools/fuzz.sh [SECONDS]        default 60
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
case $seconds in
  '' | *[!0-9]*) echo "usage: tools/fuzz.sh [SECONDS]" >&2; exit 2 ;;
esac
out=build/fuzz
jobs=${B7_FUZZ_JOBS:-4}

[ -f build/native/CMakeCache.txt ] || cmake --preset native >/dev/null
echo "fuzz: building the fuzz preset into $out" >&2
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
mkdir -p "$out/corpus" "$out/artifacts"

echo "fuzz: running for ${seconds}s" >&2
"$out/parameter_fuzz" -max_total_time="$seconds" -max_len=512 -timeout=10 \
  -artifact_prefix="$out/artifacts/" -print_final_stats=1 \
  "$out/corpus" tests/fuzz/seeds
