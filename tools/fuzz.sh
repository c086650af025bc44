#!/usr/bin/env bash
# Builds the parameter-string fuzzer with clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer into build/fuzz (module, platform layer,
# bench and the target tests/fuzz/parameter_fuzz.cpp), then runs it for a
# bounded time. Any finding (crash, sanitizer report, failed check, timeout)
# makes the script fail; its input is kept in build/fuzz/artifacts.
#
#   tools/fuzz.sh [SECONDS]        default 60
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build/fuzz
mkdir -p "$out/obj" "$out/corpus" "$out/artifacts"
cxx=${B7_FUZZ_CXX:-clang++}
jobs=${B7_FUZZ_JOBS:-4}

# Warnings are shown but do not stop the run: -Werror belongs to the GCC
# builds, and clang's own warnings are not findings.
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -Wall -Wextra -I.
       -fsanitize=address,undefined -fno-sanitize-recover=all)
# The module as the GCC builds make it, plus coverage for the fuzzer.
module_flags=("${flags[@]}" -fsanitize=fuzzer-no-link -fPIC -fvisibility=hidden
              -fvisibility-inlines-hidden -fno-exceptions -fno-rtti)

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
bench_sources=()
for f in bench/*.cpp; do [ "$f" = bench/gaugebench_main.cpp ] || bench_sources+=("$f"); done

echo "fuzz: building with $cxx into $out" >&2
build_objects "$out/obj/platform" "$(printf '%q ' "${flags[@]}" -fPIC)" "${platform_sources[@]}"
"$cxx" "${flags[@]}" -shared "$out"/obj/platform/*.o -o "$out/libb7platform.so"

build_objects "$out/obj/module" "$(printf '%q ' "${module_flags[@]}")" "${module_sources[@]}"
"$cxx" "${module_flags[@]}" -shared "$out"/obj/module/*.o -L"$out" -lb7platform \
  -Wl,-rpath,'$ORIGIN' -o "$out/Brenn7_Instr.so"

# The target reads step counts with the module's own scanning code.
build_objects "$out/obj/target" "$(printf '%q ' "${flags[@]}" -fsanitize=fuzzer-no-link -isystem /usr/include/stb)" \
  "${bench_sources[@]}" config/parameters.cpp tests/fuzz/parameter_fuzz.cpp
"$cxx" "${flags[@]}" -fsanitize=fuzzer "$out"/obj/target/*.o -L"$out" -lb7platform \
  -Wl,-rpath,'$ORIGIN' -ldl -o "$out/parameter_fuzz"

echo "fuzz: running for ${seconds}s" >&2
"$out/parameter_fuzz" -max_total_time="$seconds" -max_len=512 -timeout=10 \
  -artifact_prefix="$out/artifacts/" -print_final_stats=1 \
  "$out/corpus" tests/fuzz/seeds
