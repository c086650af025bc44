#!/usr/bin/env bash
# Makes the packages of a build tree (cpack into BUILD/packages) and checks
# them: each package's file list is its manifest in packaging/manifests/
# (one path a line, sorted, directories left out; the tarball's top folder
# too); the Windows text files have CRLF line ends and the painted
# background its own bytes; no shipped binary
# carries debug sections or a symbol table; the .gau imports system DLLs
# only and exports Linkage and ImportTable.
#
# check_packages.sh BUILD SOURCE_DIR VERSION win32|native
set -u
build=$(cd "$1" && pwd) src=$(cd "$2" && pwd) version=$3 host=$4
manifests=$src/packaging/manifests
status=0
fail() { echo "check_packages: FAILED: $*"; status=1; }
cd "$build" || exit 1
rm -rf packages
cpack -B packages >packages.log 2>&1 || { cat packages.log; fail "cpack"; exit 1; }
work=$build/packages/unpacked
mkdir -p "$work"

# same_list NAME LISTFILE: LISTFILE (files of a package) is manifest NAME.
same_list() {
  if ! diff -u "$manifests/$1" "$2" >"$work/$1.diff"; then
    fail "$1: the package's files differ from packaging/manifests/$1"
    cat "$work/$1.diff"
  fi
}
# no_debug FILE OBJDUMP: no .debug or .symtab sections (ELF) / no .debug
# sections and no COFF symbols (PE).
no_debug() {
  if "$2" -h "$1" | grep -q '\.debug'; then fail "$1 carries debug sections"; fi
  if [ "$host" = native ] && readelf -S "$1" | grep -q '\.symtab'; then fail "$1 is not stripped"; fi
  if [ "$host" = win32 ] && ! "$2" -t "$1" 2>&1 | grep -q 'no symbols'; then fail "$1 carries symbols"; fi
}
crlf() {
  if grep -q $'[^\r]$' "$1" || ! grep -q $'\r$' "$1"; then fail "$1 has lines without CRLF"; fi
}

if [ "$host" = win32 ]; then
  objdump=i686-w64-mingw32-objdump
  for z in "Brenn7_Instr-$version-fs2004:Brenn7_Instr-fs2004.txt" "gaugebench-$version-win32:gaugebench-win32.txt"; do
    name=${z%%:*} manifest=${z##*:}
    [ -f "packages/$name.zip" ] || { fail "no packages/$name.zip"; continue; }
    unzip -Z1 "packages/$name.zip" | grep -v '/$' | LC_ALL=C sort >"$work/$manifest"
    same_list "$manifest" "$work/$manifest"
    rm -rf "${work:?}/$name" && unzip -q "packages/$name.zip" -d "$work/$name"
  done
  fs=$work/Brenn7_Instr-$version-fs2004 designer=$work/gaugebench-$version-win32/gaugebench
  for f in "$fs/Brenn7_Instr readme.txt" "$fs"/*.txt "$fs/Aircraft/Brenn7_Example/panel/panel.cfg" \
           "$designer"/*.txt "$designer"/docs/*.txt "$designer"/examples/*; do
    case $f in *.bmp) continue ;; esac
    [ -f "$f" ] && crlf "$f"
  done
  # The painted background as it is in the repository.
  for f in "$fs/Aircraft/Brenn7_Example/panel/panel.bmp" "$designer/examples/panel.bmp"; do
    cmp -s "$f" "$src/examples/panel.bmp" || fail "$f is not examples/panel.bmp"
  done
  for f in "$fs/Gauges/Brenn7_Instr.gau" "$designer/Brenn7_Instr.gau" "$designer/gaugebench.exe"; do
    [ -f "$f" ] && no_debug "$f" $objdump
  done
  cmake -DOBJDUMP=$objdump -DDLL="$fs/Gauges/Brenn7_Instr.gau" -P "$src/cmake/check_dll.cmake" || fail "the shipped .gau's imports or exports"
  cmake -DOBJDUMP=$objdump -DFILE="$designer/gaugebench.exe" -DVERSION="$version" -DMANIFEST=1 \
    -P "$src/packaging/check_version.cmake" || fail "the shipped gaugebench.exe's version"
else
  tarball=gaugebench-$version-linux-x86_64
  [ -f "packages/$tarball.tar.gz" ] || fail "no packages/$tarball.tar.gz"
  tar tzf "packages/$tarball.tar.gz" | grep -v '/$' | sed "s|^$tarball/||" | LC_ALL=C sort >"$work/gaugebench-linux.txt"
  same_list gaugebench-linux.txt "$work/gaugebench-linux.txt"
  deb=packages/gaugebench_${version}_amd64.deb
  [ -f "$deb" ] || fail "no $deb"
  dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sed 's|^\./||' | LC_ALL=C sort >"$work/gaugebench-deb.txt"
  same_list gaugebench-deb.txt "$work/gaugebench-deb.txt"
  rm -rf "${work:?}/$tarball" && tar xzf "packages/$tarball.tar.gz" -C "$work"
  for f in "$work/$tarball"/bin/gaugebench "$work/$tarball"/lib/gaugebench/*.so; do no_debug "$f" objdump; done
fi
[ $status -eq 0 ] && echo "check_packages: passed: $(cd packages && ls *.zip *.tar.gz *.deb 2>/dev/null | tr '\n' ' ')"
exit $status
