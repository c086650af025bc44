#!/usr/bin/env bash
# The Linux packages used as they are meant to be: the tarball unpacked into
# a fresh folder, the folder moved, its bin/gaugebench rendering the shipped
# example with the default module; the .deb passing lintian without errors,
# unpacked with dpkg-deb -x and its /usr/bin/gaugebench run from there.
#
# `cmake --install BUILD --prefix P` installs the tarball's tree.
#
# linux_packages.sh BUILD SOURCE_DIR VERSION (the packages: BUILD/packages)
set -u
build=$(cd "$1" && pwd) src=$(cd "$2" && pwd) version=$3
status=0
fail() { echo "linux_packages: FAILED: $*"; status=1; }
work=$build/packages/used
rm -rf "$work" && mkdir -p "$work/first"
tarball=gaugebench-$version-linux-x86_64
tar xzf "$build/packages/$tarball.tar.gz" -C "$work/first" || fail "tar"
mv "$work/first" "$work/moved"
tree=$work/moved/$tarball
cd "$work" || exit 1
"$tree/bin/gaugebench" render "$tree/share/gaugebench/examples/panel.cfg" --window 1 \
  --out "$work/tarball.png" || fail "the moved tarball's render"
[ -s "$work/tarball.png" ] || fail "the moved tarball wrote no PNG"

deb=$build/packages/gaugebench_${version}_amd64.deb
if command -v lintian >/dev/null; then
  # Errors fail; warnings are shown.
  lintian --allow-root "$deb" >"$work/lintian.log" 2>&1
  cat "$work/lintian.log"
  grep -q '^E:' "$work/lintian.log" && fail "lintian found errors"
else
  fail "lintian is missing (tools/setup.sh installs it)"
fi
dpkg-deb -x "$deb" "$work/deb" || fail "dpkg-deb -x"
"$work/deb/usr/bin/gaugebench" check "$work/deb/usr/share/gaugebench/examples/panel.cfg" \
  || fail "the unpacked .deb's check"
zcat "$work/deb/usr/share/man/man1/gaugebench.1.gz" | grep -q '^\.TH GAUGEBENCH' || fail "no man page"
cmake --install "$build" --prefix "$work/prefix" >/dev/null || fail "cmake --install"
(cd "$work/prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$work/installed.txt"
diff -u "$src/packaging/manifests/gaugebench-linux.txt" "$work/installed.txt" ||
  fail "cmake --install installs another tree than the tarball's"
"$work/prefix/bin/gaugebench" --version >/dev/null || fail "the installed gaugebench"
[ $status -eq 0 ] && echo "linux_packages: passed"
exit $status
