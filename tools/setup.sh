#!/usr/bin/env bash
# Installs the Debian packages that the builds and tests need, when they are
# missing; quiet when everything is there. Needs root (or sudo) to install.
set -eu
packages=(
  cmake ninja-build g++ make pkg-config
  googletest libgtest-dev
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686
  wine wine32:i386 wine64
  libstb-dev
  clang libclang-rt-14-dev
  # The fuzz preset's compiler: clang 14 rejects reading a reference
  # template argument's members in the gauges' consteval makers.
  clang-16 libclang-rt-16-dev
  # Its symbolizer, so that a finding prints its stack with names and lines.
  llvm-16
  fonts-liberation fonts-dejavu-core
  libcairo2-dev
  libpng-dev zlib1g-dev libsdl2-dev
  valgrind clang-format
  xvfb xauth xdotool x11-apps imagemagick apngasm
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
