#!/usr/bin/env bash
# Formats the tree's C++ sources with the repository's .clang-format, or
# checks them. Tables stay as written between // clang-format off and
# // clang-format on.
#
#   tools/format.sh [--check] [FILE...]
#
# Without FILEs: every .cpp and .h file that git tracks (names relative to
# the top of the tree). --check changes
# nothing: it lists each file that differs from its formatted self and
# exits 1 if there is one. Exit 0: formatted (or, with --check, nothing
# differs); 1: files differ or clang-format failed; 2: bad command line.
set -eu

usage() { echo "usage: tools/format.sh [--check] [FILE...]"; }
check=0
files=()
for arg in "$@"; do
  case $arg in
    --check) check=1 ;;
    --help) usage; exit 0 ;;
    -*) usage >&2; echo "tools/format.sh: unknown option '$arg'" >&2; exit 2 ;;
    *) files+=("$arg") ;;
  esac
done
command -v clang-format >/dev/null || { echo "tools/format.sh: clang-format is not installed (tools/setup.sh)" >&2; exit 1; }
if [ ${#files[@]} -eq 0 ]; then
  cd "$(dirname "$0")/.."
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi

for f in "${files[@]}"; do
  [ -f "$f" ] || { echo "tools/format.sh: $f: no such file" >&2; exit 1; }
done
if [ $check -eq 0 ]; then
  exec clang-format --style=file -i "${files[@]}"
fi
# One clang-format for all files: each place that would change is a
# "FILE:LINE:COL: error: code should be clang-formatted" line.
report=$(clang-format --style=file --dry-run -Werror "${files[@]}" 2>&1) && exit 0
differ=$(printf '%s\n' "$report" |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*$/\1/p' | sort -u)
if [ -z "$differ" ]; then
  printf '%s\n' "$report" >&2  # clang-format failed for another reason
  exit 1
fi
printf '%s\n' "$differ"
exit 1
