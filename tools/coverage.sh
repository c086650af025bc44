#!/usr/bin/env bash
# Line coverage of the native suite: builds the coverage preset (gcc
# --coverage, into build/coverage), clears the counters the build itself
# left (the artwork generator runs module code), runs every ctest test of
# that tree, and sums up gcov's counts per folder of the tree (module/,
# config/, each gauges/ family, each bench room, ...: the folder a source
# file stands in). A line counts as run when any program ran it in any
# translation unit: a header's inline code is one line, however many
# objects hold it. The tests themselves are not counted, nor what runs in a
# process that cannot write its counts (a test under a file-size limit).
#
#   tools/coverage.sh [--files]   --files: a line per source file too
#
# Also written: build/coverage/coverage-files.txt (every file's lines) and
# build/coverage/uncovered.txt (every line no test ran, as FILE:LINE: code).
# Exit 0: the summary printed and every test passed; 1: a build or a test
# failed (the summary is still printed after a test failure); 2: bad
# command line.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
files=0
for arg in "$@"; do
  case $arg in
    --files) files=1 ;;
    -h | --help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
    *) echo "usage: tools/coverage.sh [--files]" >&2; exit 2 ;;
  esac
done
out=build/coverage
jobs=${B7_JOBS:-6}

cmake --preset coverage >/dev/null
cmake --build --preset coverage -j "$jobs"
find "$out" -name '*.gcda' -delete
status=0
ctest --preset coverage -j "$jobs" || status=1

# gcov's annotated sources on its stdout, one object at a time: "COUNT:
# LINE:code", COUNT "-" for no code, "#####" or "=====" for code never run,
# else the times run (a "*" after it: some block of the line was not).
gcda=$(find "$out" -name '*.gcda' | sort)
if [ -z "$gcda" ]; then
  echo "coverage: no counts written under $out" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$out" && echo "$gcda" | sed "s|^$out/||" |
  xargs -n 8 gcov --stdout --relative-only --source-prefix "$root" 2>/dev/null) >"$work/gcov.txt"

awk -v files="$files" -v list="$out/coverage-files.txt" -v uncovered="$out/uncovered.txt" '
  function folder(f) {
    if (f !~ /\//) return "."
    sub(/\/[^\/]*$/, "", f)
    return f
  }
  /^ *-: *0:Source:/ {
    src = $0; sub(/^ *-: *0:Source:/, "", src)
    keep = src !~ /^\// && src !~ /^(tests|build)\// && src !~ /googletest/
    next
  }
  keep && /^ *([0-9]+\*?|#####|=====|-): *[0-9]+:/ {
    c = $0; sub(/:.*/, "", c); gsub(/ /, "", c)
    if (c == "-") next
    rest = $0; sub(/^[^:]*: */, "", rest)
    n = rest; sub(/:.*/, "", n); n += 0
    code = rest; sub(/^[0-9]*:/, "", code)
    key = src SUBSEP n
    if (!(key in seen)) { seen[key] = 1; text[key] = code; lines[src]++ }
    if (c ~ /^[0-9]/ && !(key in run)) { run[key] = 1; hit[src]++ }
  }
  END {
    for (s in lines) {
      d = folder(s); fl[d] += lines[s]; fh[d] += hit[s]; total += lines[s]; totalhit += hit[s]
      printf "%-48s %6d %6d %6.1f%%\n", s, lines[s], hit[s], 100 * hit[s] / lines[s] | "sort >" list
    }
    for (k in seen) if (!(k in run)) {
      split(k, kk, SUBSEP)
      printf "%s:%d:%s\n", kk[1], kk[2], text[k] | "sort -t: -k1,1 -k2,2n >" uncovered
    }
    close("sort >" list); close("sort -t: -k1,1 -k2,2n >" uncovered)
    printf "%-24s %8s %8s %7s\n", "folder", "lines", "run", "cover"
    for (d in fl) printf "%-24s %8d %8d %6.1f%%\n", d, fl[d], fh[d], 100 * fh[d] / fl[d] | "sort"
    close("sort")
    printf "%-24s %8d %8d %6.1f%%\n", "total", total, totalhit, 100 * totalhit / total
  }' "$work/gcov.txt"
if [ "$files" = 1 ]; then
  echo
  cat "$out/coverage-files.txt"
fi
exit $status
