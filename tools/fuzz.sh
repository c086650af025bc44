#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (*_fuzz.cpp) with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer into build/fuzz (module,
# platform layer, bench and one program per target), then runs each on its
# seed corpus (tests/fuzz/seeds/NAME) and the corpus it grew before
# (build/fuzz/corpus/NAME). Any finding (crash, sanitizer report, failed
# check, timeout) makes the script fail; its input is kept in
# build/fuzz/artifacts.
#
#   tools/fuzz.sh [SECONDS]     each target SECONDS (default 25), one after
#                               another: the test command's short run
#   tools/fuzz.sh --long [H]    every target at once for H hours (default 4)
#   tools/fuzz.sh --only NAME [SECONDS]
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
mode=short seconds=25 only=""
case "${1:-}" in
  --long) mode=long seconds=$(( ${2:-4} * 3600 )) ;;
  --only) only=$2 seconds=${3:-25} ;;
  "") ;;
  *) seconds=$1 ;;
esac
out=build/fuzz
mkdir -p "$out/obj" "$out/corpus" "$out/artifacts" "$out/out"
cxx=${B7_FUZZ_CXX:-clang++}
jobs=${B7_FUZZ_JOBS:-4}

# Warnings are shown but do not stop the run: -Werror belongs to the GCC
# builds, and clang's own warnings are not findings.
flags=(-std=c++20 -O2 -g -fno-omit-frame-pointer -Wall -Wextra -I.
       -fsanitize=address,undefined -fno-sanitize-recover=all)
# The module as the GCC builds make it, plus coverage for the fuzzer.
module_flags=("${flags[@]}" -fsanitize=fuzzer-no-link -fPIC -fvisibility=hidden
              -fvisibility-inlines-hidden -fno-exceptions -fno-rtti)
bench_flags=("${flags[@]}" -fsanitize=fuzzer-no-link -isystem /usr/include/stb
             "-DB7_DEFAULT_MODULE_FILE=\"Brenn7_Instr.so\""
             "-DB7_FUZZ_DATA=\"$root/tests/fuzz/data\"" "-DB7_FUZZ_OUT=\"$root/$out/out\"")

compile() {  # compile OUT_DIR SOURCE FLAGS...
  local dir=$1 src=$2
  shift 2
  local obj="$dir/$(echo "$src" | tr / _).o"
  "$cxx" "$@" -c "$src" -o "$obj"
}
export -f compile
export cxx

build_objects() {  # build_objects DIR "FLAGS" SOURCES...
  local dir=$1 flagstring=$2
  shift 2
  rm -rf "$dir" && mkdir -p "$dir"
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c "compile '$dir' '{}' $flagstring"
}

shopt -s nullglob
platform_sources=(platform/*.cpp)
module_sources=(module/*.cpp config/*.cpp sound/*.cpp gauges/*/*.cpp)
bench_sources=(bench/aircraft/*.cpp)
for f in bench/*.cpp; do [ "$f" = bench/gaugebench_main.cpp ] || bench_sources+=("$f"); done
targets=()
for f in tests/fuzz/*_fuzz.cpp; do
  name=$(basename "$f" _fuzz.cpp)
  [ -z "$only" ] || [ "$name" = "$only" ] && targets+=("$name")
done
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no target ${only}" >&2; exit 2; }

echo "fuzz: building with $cxx into $out" >&2
build_objects "$out/obj/platform" "$(printf '%q ' "${flags[@]}" -fPIC)" "${platform_sources[@]}"
"$cxx" "${flags[@]}" -shared "$out"/obj/platform/*.o -o "$out/libb7platform.so"

build_objects "$out/obj/module" "$(printf '%q ' "${module_flags[@]}")" "${module_sources[@]}"
"$cxx" "${module_flags[@]}" -shared "$out"/obj/module/*.o -L"$out" -lb7platform \
  -Wl,-rpath,'$ORIGIN' -o "$out/Brenn7_Instr.so"

# The parameter target reads step counts with the module's own scanning code.
build_objects "$out/obj/bench" "$(printf '%q ' "${bench_flags[@]}")" "${bench_sources[@]}" \
  config/parameters.cpp
build_objects "$out/obj/targets" "$(printf '%q ' "${bench_flags[@]}")" \
  $(printf "tests/fuzz/%s_fuzz.cpp " "${targets[@]}")
for t in "${targets[@]}"; do
  "$cxx" "${flags[@]}" -fsanitize=fuzzer "$out/obj/targets/tests_fuzz_${t}_fuzz.cpp.o" \
    "$out"/obj/bench/*.o -L"$out" -lb7platform -Wl,-rpath,'$ORIGIN' -ldl -o "$out/${t}_fuzz"
done

# Each target's longest input: a parameter string the host hands over, a
# panel file or a scenario of some hundred lines, a bitmap of some hundred
# pixels.
max_len() {
  case $1 in parameter) echo 512 ;; bmp) echo 4096 ;; *) echo 16384 ;; esac
}
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
run() {  # run NAME SECONDS [EXTRA...]
  local t=$1 s=$2
  shift 2
  mkdir -p "$out/corpus/$t"
  "$out/${t}_fuzz" -max_total_time="$s" -max_len="$(max_len "$t")" -timeout=20 \
    -rss_limit_mb=4096 -artifact_prefix="$out/artifacts/${t}-" -print_final_stats=1 "$@" \
    "$out/corpus/$t" "tests/fuzz/seeds/$t" 2>&1 | tee "$out/${t}.log" |
    grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|==[0-9]+==|SUMMARY|.*_fuzz: )" || true
  return "${PIPESTATUS[0]}"
}

status=0
if [ "$mode" = long ]; then
  echo "fuzz: every target at once for ${seconds}s" >&2
  pids=()
  for t in "${targets[@]}"; do run "$t" "$seconds" & pids+=($!); done
  for p in "${pids[@]}"; do wait "$p" || status=1; done
else
  for t in "${targets[@]}"; do
    echo "fuzz: $t for ${seconds}s" >&2
    run "$t" "$seconds" || status=1
  done
fi
for t in "${targets[@]}"; do
  runs=$(grep -o "stat::number_of_executed_units: [0-9]*" "$out/${t}.log" | grep -o "[0-9]*$" || echo "?")
  echo "fuzz: $t: $runs inputs run, corpus $(ls "$out/corpus/$t" | wc -l) files" >&2
done
exit $status
