#!/usr/bin/env bash
# Builds the fuzz targets with the fuzz preset (clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, into build/fuzz; the
# native tree must be configured, since its generator draws the bitmaps),
# then runs each target tests/fuzz/NAME.cpp on its seed corpus
# (tests/fuzz/seeds/NAME without the _fuzz) and the corpus it grew before
# (build/fuzz/corpus/NAME). Any finding (crash, sanitizer report, failed
# check, timeout) makes the script fail; its input is kept in
# build/fuzz/artifacts.
#
#   tools/fuzz.sh [SECONDS]      every target at once, SECONDS each (default
#                                25): the test command's short run
#   tools/fuzz.sh --long [HOURS] every target at once, HOURS each (default 4,
#                                fractions too: 0.25 is 15 minutes)
#   tools/fuzz.sh --only NAME [SECONDS]
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=25 only=""
case "${1:-}" in
  --long) seconds=$(awk -v h="${2:-4}" 'BEGIN { if (h + 0 > 0) print int(h * 3600) }') ;;
  --only) only=${2:-} seconds=${3:-25} ;;
  *) seconds=${1:-25} ;;
esac
case $seconds in
  '' | *[!0-9]*) echo "usage: tools/fuzz.sh [SECONDS] | --long [HOURS] | --only NAME [SECONDS]" >&2; exit 2 ;;
esac
out=build/fuzz
jobs=${B7_FUZZ_JOBS:-4}

targets=()
for f in tests/fuzz/*_fuzz.cpp; do
  name=$(basename "$f" .cpp)
  if [ -z "$only" ] || [ "$name" = "$only" ] || [ "$name" = "${only}_fuzz" ]; then targets+=("$name"); fi
done
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no target '$only' in tests/fuzz" >&2; exit 2; }

[ -f build/native/CMakeCache.txt ] || cmake --preset native >/dev/null
echo "fuzz: building the fuzz preset into $out" >&2
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
mkdir -p "$out/corpus" "$out/artifacts" "$out/out"

# Each target's longest input: a parameter string the host hands over, a
# bitmap of some hundred pixels, a scenario of some hundred lines, a panel
# file of thousands (1 MiB: the lint's own cost grows with the gauges).
max_len() {
  case $1 in parameter_fuzz) echo 512 ;; bmp_fuzz) echo 4096 ;; panel_cfg_fuzz) echo 1048576 ;; *) echo 16384 ;; esac
}
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
# A finding prints its stack with function names and lines.
if command -v llvm-symbolizer-16 >/dev/null; then
  export ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer-16)
fi
run() {  # run NAME SECONDS
  local t=$1 s=$2
  mkdir -p "$out/corpus/$t"
  set +e
  "$out/$t" -max_total_time="$s" -max_len="$(max_len "$t")" -timeout=20 -rss_limit_mb=4096 \
    -artifact_prefix="$out/artifacts/$t-" -print_final_stats=1 \
    "$out/corpus/$t" "tests/fuzz/seeds/${t%_fuzz}" >"$out/$t.log" 2>&1
  local status=$?
  set -e
  grep -E "^==[0-9]+==|^SUMMARY|_fuzz: |runtime error" "$out/$t.log" | head -20 >&2 || true
  return $status
}

status=0
echo "fuzz: ${targets[*]} at once, ${seconds}s each" >&2
pids=()
for t in "${targets[@]}"; do run "$t" "$seconds" & pids+=($!); done
for p in "${pids[@]}"; do wait "$p" || status=1; done
for t in "${targets[@]}"; do
  runs=$(grep -o "stat::number_of_executed_units: [0-9]*" "$out/$t.log" | grep -o "[0-9]*$" || echo "no")
  echo "fuzz: $t: $runs inputs run, corpus of $(ls "$out/corpus/$t" | wc -l) files" >&2
done
exit $status
