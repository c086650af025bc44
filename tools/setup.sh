#!/usr/bin/env bash
# Installs the Debian packages that the builds and tests need, when they are
# missing; quiet when everything is there. Needs root (or sudo) to install.
set -eu
packages=(
  # The builds: native, win32 (MinGW-w64, run under Wine) and their libraries.
  cmake ninja-build g++ pkg-config
  googletest libgtest-dev
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686
  wine wine32:i386 wine64
  libstb-dev libcairo2-dev libpng-dev zlib1g-dev libsdl2-dev
  # The fuzz preset's compiler: clang 14 rejects reading a reference
  # template argument's members in the gauges' consteval makers.
  clang-16 libclang-rt-16-dev
  # Its symbolizer, so that a finding prints its stack with names and lines.
  llvm-16
  # The fonts text is drawn with, and fontconfig, which finds them.
  libfontconfig1-dev
  fonts-liberation fonts-dejavu-core
  # The live viewer's test (Xvfb, xdotool, ImageMagick's import and
  # convert, python3), and xvfb-run (which uses xauth) for the Windows
  # packages' live view.
  xvfb xauth xdotool imagemagick python3
  # The packages and their checks: the .deb's dependencies, its man page
  # and lintian; the zips unpacked.
  dpkg-dev help2man lintian unzip
  clang-format
  # tools/bench.sh (valgrind's cache figures) and tools/demo.sh (the
  # animated PNG of the demo flight).
  valgrind apngasm
  # The real FlightGear that tests/flightgear/ feeds the viewer from, and the
  # session bus it wants.
  flightgear dbus
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "setup: installing ${missing[*]}" >&2
# wine32 is an i386 package: the machine needs the i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
  "${missing[@]}" >/dev/null
