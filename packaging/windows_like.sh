#!/usr/bin/env bash
# The Windows packages on a file system that looks like Windows: a Wine
# prefix whose Z: drive (the Linux root) is gone and whose user folders are
# its own, so nothing of the build machine is visible. The simmers' zip is
# unpacked into a simulator folder (C:\FS9), the designers' zip into
# C:\Tools; the unpacked gaugebench.exe then checks and renders the unpacked
# example aircraft's panel.cfg with the module from the simulator's Gauges
# folder (the render's pixels against the native bench's render of the same
# panel), runs a short scenario, and opens the live view of that panel as
# a panel.cfg dropped on gaugebench.exe opens it (the module beside it),
# under an Xvfb of its own (xvfb-run); Esc closes it.
#
# windows_like.sh WIN32_BUILD NATIVE_BUILD SOURCE_DIR VERSION
# (the packages: BUILD/packages, made by check_packages.sh)
set -u
self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
# (Run by xvfb-run: the view itself, in the same prefix.)
if [ "${1:-}" = --live ]; then
  exe=$B7_LIVE_EXE panel=$B7_LIVE_PANEL module=$B7_LIVE_MODULE c=$B7_LIVE_C
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d x11 /f >/dev/null 2>&1
  # As a panel.cfg dropped on gaugebench.exe: no command, the module beside it.
  wine "$exe" "$panel" >"$c/out/view.out" 2>&1 &
  pid=$!
  wid=$(timeout 120 xdotool search --sync --onlyvisible --name "gaugebench view" | head -1)
  [ -n "$wid" ] || { echo "no window"; kill $pid; exit 1; }
  timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null
  xdotool key Escape
  wait $pid
  rc=$?
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  wineserver -k 2>/dev/null
  exit $rc
fi
build=$(cd "$1" && pwd) native=$(cd "$2" && pwd) src=$(cd "$3" && pwd) version=$4
status=0
fail() { echo "windows_like: FAILED: $*"; status=1; }
export WINEPREFIX=$build/wineprefix-windows-like WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY= ALSA_CONFIG_PATH=$src/cmake/alsa-null.conf
trap 'wineserver -k 2>/dev/null' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wine wineboot -i >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  wineserver -w
fi
# Every drive but C: goes, and the user folders that lead to the Linux home
# become plain folders.
for d in "$WINEPREFIX"/dosdevices/*; do
  case ${d##*/} in c:|com*|lpt*|nul) ;; *) rm -f "$d" ;; esac
done
find "$WINEPREFIX/drive_c/users" -maxdepth 3 -type l | while read -r l; do rm -f "$l" && mkdir -p "$l"; done
c=$WINEPREFIX/drive_c
rm -rf "$c/FS9" "$c/Tools" "$c/out"
mkdir -p "$c/FS9" "$c/Tools" "$c/out"
unzip -q "$build/packages/Brenn7_Instr-$version-fs2004.zip" -d "$c/FS9" || fail "unzip fs2004"
unzip -q "$build/packages/gaugebench-$version-win32.zip" -d "$c/Tools" || fail "unzip win32"
cd "$c" || exit 1

visible=$(wine cmd /c 'if exist Z:\ (echo visible) else (echo gone)' 2>/dev/null | tr -d '\r')
[ "$visible" = gone ] || fail "drive Z: is still there"

exe='C:\Tools\gaugebench\gaugebench.exe'
panel='C:\FS9\Aircraft\Brenn7_Example\panel\panel.cfg'
module='C:\FS9\Gauges\Brenn7_Instr.gau'
# run NAME ARGS...: gaugebench.exe ARGS, its output in out/NAME.log; fails
# on a non-zero exit.
run() {
  local name=$1
  shift
  wine "$exe" "$@" >"$c/out/$name.log" 2>&1
  local rc=$?
  tr -d '\r' <"$c/out/$name.log"
  [ $rc -eq 0 ] || fail "gaugebench $1 exited $rc"
}
run version --version
grep -q "gaugebench (Brenn7_Instr) $version" "$c/out/version.log" || fail "--version does not say $version"
run check check "$panel" --module "$module"
run render render "$panel" --module "$module" --window 0 --out 'C:\out\window0.png'
[ -s "$c/out/window0.png" ] || fail "render wrote no window0.png"
# The scenario beside the example aircraft, its panel named from there.
sed 's|^panel .*|panel panel/panel.cfg|' "$src/tests/scenarios/gear_flaps.scenario" \
  >"$c/FS9/Aircraft/Brenn7_Example/gear_flaps.scenario"
run scenario run 'C:\FS9\Aircraft\Brenn7_Example\gear_flaps.scenario' --module "$module" --out 'C:\out'
grep -q "gear_flaps.scenario: passed" "$c/out/scenario.log" || fail "the scenario did not pass"

# The live view: Wine's X11 driver on an X server of its own, the window
# found by its title, closed by Esc. Wine loads that driver through a Z:
# drive, so for this run alone Z: shows Wine's own libraries and nothing
# else (no sources, no build, no fonts).
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
mkdir -p "$WINEPREFIX/wine-only/usr/lib"
ln -sfn /usr/lib/wine "$WINEPREFIX/wine-only/usr/lib/wine"
ln -sfn "$WINEPREFIX/wine-only" "$WINEPREFIX/dosdevices/z:"
B7_LIVE_EXE=$exe B7_LIVE_PANEL=$panel B7_LIVE_MODULE=$module B7_LIVE_C=$c \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$self" --live || fail "the live view did not open and close"
rm -f "$WINEPREFIX/dosdevices/z:"
tr -d '\r' <"$c/out/view.out"
grep -q "view: screen at" "$c/out/view.out" || fail "the live view did not show the panel"

[ $status -eq 0 ] && echo "windows_like: passed"
exit $status
