#!/usr/bin/env bash
# Makes a release from clean: configures and builds the native and win32
# trees afresh in build/release/, runs their tests (which make and check
# the packages: packaging/check_packages.sh, windows_like.sh,
# linux_packages.sh), and gathers the packages in build/release/ with
# their SHA256SUMS:
#   Brenn7_Instr-VERSION-fs2004.zip          the module for simmers
#   gaugebench-VERSION-win32.zip             the bench for designers on Windows
#   gaugebench-VERSION-linux-x86_64.tar.gz   the bench for Linux, relocatable
#   gaugebench_VERSION_amd64.deb             the same for Debian
# Jobs: CMAKE_BUILD_PARALLEL_LEVEL (and CTEST_PARALLEL_LEVEL) when set; the
# build never runs more than the memory holds (CMakeLists.txt).
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release: warning: the work tree has uncommitted changes; the packages carry them" >&2
fi
out=build/release
rm -rf "$out"
mkdir -p "$out"
start=$(date +%s)
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$jobs}
# The tests find the sources two folders above their tree unless told.
export B7_SOURCE_DIR=$PWD
# The presets' settings, in trees of their own.
cmake -S . -B "$out/native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out/native" -j "$jobs"
cmake -S . -B "$out/win32" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  --toolchain "$PWD/cmake/mingw-i686.cmake" -DB7_NATIVE_DIR="$PWD/$out/native" >/dev/null
cmake --build "$out/win32" -j "$jobs"
status=0
ctest --test-dir "$out/native" --output-on-failure || status=1
ctest --test-dir "$out/win32" --output-on-failure || status=1
if [ $status -ne 0 ]; then
  echo "release: the tests failed; no release made" >&2
  exit 1
fi
cp "$out"/win32/packages/*.zip "$out"/native/packages/*.tar.gz "$out"/native/packages/*.deb "$out"/
(cd "$out" && sha256sum -- *.zip *.tar.gz *.deb >SHA256SUMS)
echo "release: made in $(($(date +%s) - start)) s, in $out:"
(cd "$out" && ls -l -- *.zip *.tar.gz *.deb SHA256SUMS)
