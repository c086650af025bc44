#!/usr/bin/env bash
# The Windows packages on a file system that looks like Windows: a Wine
# prefix whose Z: drive (the Linux root) is gone and whose user folders are
# its own, so nothing of the build machine is visible. The simmers' zip is
# unpacked into a simulator folder (C:\FS9), the designers' zip into
# C:\Tools; the unpacked gaugebench.exe then checks and renders the unpacked
# example aircraft's panel.cfg with the module from the simulator's Gauges
# folder, draws the placard as the native bench does (its text through
# GDI, with no font file of the build machine in sight), runs a short
# scenario, and opens the live view of that panel as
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
  # As a panel.cfg dropped on gaugebench.exe: no command, the module beside it.
  wine "$exe" "$panel" >"$c/out/view.out" 2>&1 &
  pid=$!
  wid=$(timeout 120 xdotool search --sync --onlyvisible --name "gaugebench view" | head -1)
  [ -n "$wid" ] || { echo "no window"; kill $pid; exit 1; }
  timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null
  xdotool key Escape
  wait $pid
  rc=$?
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
  wineserver -w
fi
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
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
# The placard alone, large, against the native bench's render of it: GDI
# and the native rasteriser shape glyph edges differently, so the text is
# held to the same ink (white pixels, within a fifth) in the same place
# (its bounds within 2 pixels), and the plate around it to the golden
# tolerance (no channel off by more than 16).
cat >"$c/out/placard.cfg" <<'CFG'
[Window00]
size_mm=300,50
visible=1
gauge00=Brenn7_Instr!Registration, 0, 0, 300, 50, tN700MS
CFG
run placard render 'C:\out\placard.cfg' --module "$module" --window 0 --out 'C:\out\placard.png'
"$native/gaugebench" render "$c/out/placard.cfg" --window 0 --out "$c/out/placard-native.png" >/dev/null ||
  fail "the native render of the placard"
if convert "$c/out/placard.png" rgb:"$c/out/placard.rgb" &&
   convert "$c/out/placard-native.png" rgb:"$c/out/placard-native.rgb"; then
  python3 - "$c/out/placard.rgb" "$c/out/placard-native.rgb" 300 <<'PY' || fail "the placard's text differs from the native render"
import sys
a, b, w = open(sys.argv[1], 'rb').read(), open(sys.argv[2], 'rb').read(), int(sys.argv[3])
if len(a) != len(b) or not a:
    sys.exit(f"sizes differ: {len(a)} and {len(b)} bytes")
n = len(a) // 3
def ink(p):
    pts = [(i % w, i // w) for i in range(n) if min(p[3*i:3*i+3]) > 200]
    if not pts:
        return 0, None
    xs, ys = [x for x, _ in pts], [y for _, y in pts]
    return len(pts), (min(xs), min(ys), max(xs), max(ys))
(ia, ba), (ib, bb) = ink(a), ink(b)
print(f"placard: {ia} ink pixels in {ba}, natively {ib} in {bb}")
if not ia or not ib:
    sys.exit("no text")
if abs(ia - ib) > ib / 5 or any(abs(p - q) > 2 for p, q in zip(ba, bb)):
    sys.exit("not the same text")
x0, y0, x1, y1 = bb
plate = [i for i in range(n) if not (x0 - 3 <= i % w <= x1 + 3 and y0 - 3 <= i // w <= y1 + 3)]
off = sum(1 for i in plate if max(abs(a[3*i+k] - b[3*i+k]) for k in range(3)) > 16)
print(f"plate: {off} of {len(plate)} pixels differ")
sys.exit(1 if off > len(plate) * 0.005 else 0)
PY
else
  fail "the placard renders do not read"
fi

# The scenario beside the example aircraft, its panel named from there.
sed 's|^panel .*|panel panel/panel.cfg|' "$src/tests/scenarios/gear_flaps.scenario" \
  >"$c/FS9/Aircraft/Brenn7_Example/gear_flaps.scenario"
run scenario run 'C:\FS9\Aircraft\Brenn7_Example\gear_flaps.scenario' --module "$module" --out 'C:\out'
grep -q "gear_flaps.scenario: passed" "$c/out/scenario.log" || fail "the scenario did not pass"

# The live view: Wine's X11 driver on an X server of its own, the window
# found by its title, closed by Esc. Wine loads that driver through a Z:
# drive, so for this run alone Z: shows Wine's own libraries and nothing
# else (no sources, no build, no fonts).
# The driver is read when Wine's session starts: set, then a new session.
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d x11 /f >/dev/null 2>&1
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
mkdir -p "$WINEPREFIX/wine-only/usr/lib"
ln -sfn /usr/lib/wine "$WINEPREFIX/wine-only/usr/lib/wine"
ln -sfn "$WINEPREFIX/wine-only" "$WINEPREFIX/dosdevices/z:"
B7_LIVE_EXE=$exe B7_LIVE_PANEL=$panel B7_LIVE_MODULE=$module B7_LIVE_C=$c \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$self" --live || fail "the live view did not open and close"
rm -f "$WINEPREFIX/dosdevices/z:"
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
tr -d '\r' <"$c/out/view.out"
grep -q "view: screen at" "$c/out/view.out" || fail "the live view did not show the panel"

[ $status -eq 0 ] && echo "windows_like: passed"
exit $status
