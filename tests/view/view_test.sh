#!/usr/bin/env bash
# The live viewer as a person uses it, under Xvfb: start `gaugebench view` on
# the example panel, wait for its window, click the master switch, the COM1
# power switch and the radio-stack toggle, hold a COM1 knob, switch NAV1 and
# its ident on, open the throttle quadrant and drag its lever, press G and
# Shift+2 (xdotool), then check the key-event log, the windows that opened
# and closed, the click and (natively) the ident's Morse in the sound that
# came out, and that a screenshot of the screen matches
# `gaugebench run` of the same actions rendering the screen.
#
# view_test.sh GAUGEBENCH MODULE SOURCE_DIR OUT_DIR
# Environment: B7_VIEW_DISPLAY (default 89), the X display the test starts
# and stops (the next free one when it is taken); B7_VIEW_RUNNER, a command put before the bench (cmake/wine-run.sh
# under Wine); B7_VIEW_AUDIO=disk for the native sound check.
set -u
bench=$1 module=$2 src=$(cd "$3" && pwd) out=$4
runner=${B7_VIEW_RUNNER:-}
mkdir -p "$out"
rm -f "$out"/view.log "$out"/view.out "$out"/audio.raw "$out"/shot.png "$out"/screen.png
for tool in Xvfb xdotool import convert python3; do
  command -v "$tool" >/dev/null || { echo "view_test: $tool is missing (tools/setup.sh installs it)"; exit 1; }
done

fail() { echo "view_test: FAILED: $*"; status=1; }
status=0
xvfb_pid= view_pid=
cleanup() {
  [ -n "$view_pid" ] && kill "$view_pid" 2>/dev/null && wait "$view_pid" 2>/dev/null
  # Wine's own processes let go of the display before it goes.
  [ -n "$runner" ] && "$runner" --stop >/dev/null 2>&1
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

# Display :89 (B7_VIEW_DISPLAY), or the next free one.
# shellcheck source=tests/xvfb.sh
. "$src/tests/xvfb.sh"
first=${B7_VIEW_DISPLAY:-89}
start_xvfb "$first" 1280x1024x24 "$out/xvfb.log"
[ -n "$xvfb_pid" ] || { fail "Xvfb could not start on displays :$first and up"; cat "$out/xvfb.log"; exit 1; }
echo "view_test: on display $display"

# Where the rectangles stand on the screen, from the same composition.
rects() { $runner "$bench" render "$src/examples/panel.cfg" --module "$module" --screen --rects \
            --out "$out/rects.png" "$@" | tr -d '\r'; }
all_rects=$( { rects; rects --open 1 --open 3; } )
# centre GAUGE#N RECT -> "X Y" on the screen; gauge_centre -> in the gauge.
# "rect window W gauge NAME#N rect I screen X Y W H gauge X Y W H ..."
centre() { awk -v g="$1" -v r="$2" -v ox="$ox" -v oy="$oy" \
  '$5 == g && $7 == r { print ox + int($9 + $11 / 2), oy + int($10 + $12 / 2); exit }' <<<"$all_rects"; }
gauge_centre() { awk -v g="$1" -v r="$2" '$5 == g && $7 == r { print int($14 + $16 / 2), int($15 + $17 / 2); exit }' <<<"$all_rects"; }

# Natively SDL's disk driver writes the mix to a raw file; under Wine the
# ALSA configuration of cmake/wine-run.sh captures DirectSound's output.
audio=${B7_VIEW_AUDIO:-none}
case $audio in
  disk) export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/audio.raw" SDL_DISKAUDIODELAY=10 ;;
  capture) export B7_AUDIO_CAPTURE="$out/audio.raw" ;;
  *) export SDL_AUDIODRIVER=dummy ;;
esac
$runner "$bench" view "$src/examples/panel.cfg" --module "$module" --log "$out/view.log" >"$out/view.out" 2>&1 &
view_pid=$!
# Under Wine the first run makes the display prefix first (a minute or two).
wid=$(timeout 240 xdotool search --sync --onlyvisible --name "gaugebench view" | head -1)
[ -n "$wid" ] || { fail "no window appeared"; cat "$out/view.out"; exit 1; }
# Where the viewer's screen (its client area) stands on the X screen.
for _ in $(seq 100); do grep -q "view: screen at" "$out/view.out" && break; sleep 0.1; done
read -r ox oy <<<"$(sed -n 's/.*view: screen at \(-\?[0-9]*\),\(-\?[0-9]*\),.*/\1 \2/p' "$out/view.out" | head -1)"
[ -n "${ox:-}" ] || { fail "the viewer did not say where its screen is"; exit 1; }
sleep 1

click_at() { xdotool mousemove "$1" "$2" sleep 0.15 click 1 sleep 0.3; }
# shellcheck disable=SC2046
click_at $(centre Master_Switch#1 3)                 # both circuits on
click_at $(centre Radios_Toggle#1 1)
click_at $(centre Old_COM1#1 12)                    # the set's power switch: on
read -r hx hy <<<"$(centre Old_COM1#1 5)"            # whole MHz up
xdotool mousemove "$hx" "$hy" sleep 0.15 mousedown 1 sleep 1 mouseup 1 sleep 0.3
click_at $(centre Old_NAV1#1 12)                    # NAV1 on: KLN, 20 NM off, in range
click_at $(centre Old_NAV1#1 14)                    # its ident switch at ON / VOL
click_at $(centre Throttle_Toggle#1 1)
read -r tx ty <<<"$(centre Throttle_Quadrant#1 1)"
xdotool mousemove "$tx" "$ty" sleep 0.15 mousedown 1 sleep 0.1 \
  mousemove "$tx" $((ty - 30)) sleep 0.1 mousemove "$tx" $((ty - 60)) sleep 0.2 mouseup 1 sleep 0.3
# Keys go to the focused window; without a window manager nobody else
# gives it the focus.
timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool key g sleep 0.3 key shift+2 sleep 0.3
# Let the gear and the gauges settle, then freeze the clock and look, the
# pointer off the panel (no tooltip).
sleep 8
xdotool mousemove "$ox" "$oy" key p sleep 0.5
import -window root "$out/shot.png"
xdotool key Escape
for _ in $(seq 50); do kill -0 "$view_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$view_pid" 2>/dev/null; then
  fail "Esc did not quit"
  kill "$view_pid"
fi
wait "$view_pid"; rc=$?; view_pid=
[ "$rc" = 0 ] || fail "view exited $rc"
cat "$out/view.out"

log=$(tr -d '\r' <"$out/view.log")
want() { grep -qE "$1" <<<"$log" || fail "the log has no line like '$1'"; }
want 'window 1 "Radio Stack" opened'
want 'window 3 "Throttle Quadrant" opened'
want 'window 1 "Radio Stack" closed'
want 'event 0x1021F .*\[host\] gear_up'
want 'event 0x102C1 .*\[module\]'                  # the master switch turns the first circuit on
want 'event 0x1011C .*\[module\]'                  # the throttle lever, dragged
holds=$(grep -cE 'event 0x10065 .*\[module\]' <<<"$log")
[ "$holds" -ge 3 ] || fail "holding the knob sent $holds COM1 whole-MHz steps, want 3 or more"

# The same actions in a scenario, rendered as the screen.
{
  echo "panel $src/examples/panel.cfg"
  echo "frames 1"
  echo "click Master_Switch $(gauge_centre Master_Switch#1 3)"
  echo "click Radios_Toggle $(gauge_centre Radios_Toggle#1 1)"
  echo "click Old_COM1 $(gauge_centre Old_COM1#1 12)"
  echo "hold Old_COM1 $(gauge_centre Old_COM1#1 5) $holds"
  echo "click Old_NAV1 $(gauge_centre Old_NAV1#1 12)"
  echo "click Old_NAV1 $(gauge_centre Old_NAV1#1 14)"
  echo "click Throttle_Toggle $(gauge_centre Throttle_Toggle#1 1)"
  read -r gx gy <<<"$(gauge_centre Throttle_Quadrant#1 1)"
  # 60 screen pixels up, in the lever's pixels (its window's scale).
  scale=$(awk '$5 == "Throttle_Quadrant#1" && $7 == 1 { print $17 / $12; exit }' <<<"$all_rects")
  echo "click Throttle_Quadrant $gx $gy"
  echo "drag Throttle_Quadrant $gx $(awk -v y="$gy" -v k="$scale" 'BEGIN { print int(y - 60 * k) }')"
  echo "send 0x1021F"
  echo "toggle RADIO_STACK_PANEL"
  echo "seconds 9"
  echo "render screen.png screen"
} >"$out/same.scenario"
$runner "$bench" run "$out/same.scenario" --module "$module" --out "$out" >"$out/run.out" 2>&1 ||
  { fail "the scenario did not run"; cat "$out/run.out"; }

# Golden tolerance: a pixel differs when a channel is off by more than 16;
# at most 0.5 % of the pixels may.
convert "$out/shot.png" -crop "1024x768+$ox+$oy" +repage rgb:"$out/shot.rgb"
convert "$out/screen.png" rgb:"$out/screen.rgb"
python3 - "$out/shot.rgb" "$out/screen.rgb" <<'PY' || fail "the screenshot does not match the render"
import sys
a, b = open(sys.argv[1], 'rb').read(), open(sys.argv[2], 'rb').read()
if len(a) != len(b):
    sys.exit(f"sizes differ: {len(a)} and {len(b)} bytes")
n = len(a) // 3
differ = sum(1 for i in range(n) if max(abs(a[3*i] - b[3*i]), abs(a[3*i+1] - b[3*i+1]), abs(a[3*i+2] - b[3*i+2])) > 16)
print(f"screenshot vs render: {differ} of {n} pixels differ")
sys.exit(1 if differ > n * 0.005 else 0)
PY

if [ "$audio" != none ]; then
  # 16-bit mono at 22050 a second (the capture as a WAV file); a click is
  # about 87 ms of sound.
  python3 - "$out/audio.raw" <<'PY' || fail "no click in the sound"
import sys, struct
raw = open(sys.argv[1], 'rb').read()
if raw[:4] == b'RIFF':
    raw = raw[raw.find(b'data') + 8:]
s = struct.unpack(f'<{len(raw)//2}h', raw[:len(raw)//2*2])
loud = [i for i, v in enumerate(s) if abs(v) > 1000]
print(f"sound: {len(s)} samples, {len(loud)} loud")
if not loud:
    sys.exit(1)
# The first click: loud samples within 2000 of the first.
first = [i for i in loud if i - loud[0] < 2000]
span = first[-1] - first[0]
print(f"first click: {span} samples from its first loud sample to its last")
sys.exit(0 if 200 < span < 2500 else 1)
PY
fi
if [ "$audio" = disk ]; then
  # The VOR's Morse ident at 1020 Hz: 20 ms stretches where that tone is
  # strong and pure (little at 700 or 1400 Hz, as a click would have).
  python3 - "$out/audio.raw" <<'PY' || fail "no ident tone in the sound"
import sys, struct, math
raw = open(sys.argv[1], 'rb').read()
s = struct.unpack(f'<{len(raw)//2}h', raw[:len(raw)//2*2])
def amp(x, hz):
    w = 2 * math.pi * hz / 22050
    a = b = 0.0
    for v in x:
        a, b = v + 2 * math.cos(w) * a - b, a
    return 2 * math.sqrt(max(0.0, a * a + b * b - 2 * math.cos(w) * a * b)) / len(x)
n = 441
tone = 0
for i in range(0, len(s) - n, n):
    x = s[i:i + n]
    t = amp(x, 1020)
    if t > 1500 and amp(x, 700) < 0.2 * t and amp(x, 1400) < 0.2 * t:
        tone += 1
print(f"ident tone: {tone * 20} ms at 1020 Hz")
sys.exit(0 if tone >= 10 else 1)
PY
fi
# ---- A panel of the test's own: bitmaps found without regard to case (8-
# and 24-bit BMP), one-number sizes, zorder, a virtual cockpit passed over;
# then changed on disk while the viewer runs.
mkdir -p "$out/panel"
tp=$out/panel/panel.cfg
convert -size 400x300 gradient:navy-grey -type TrueColor -compress None BMP3:"$out/panel/main24.bmp"
convert -seed 7 -size 200x120 plasma:fractal -colors 64 -type Palette -compress None BMP3:"$out/panel/radio8.bmp"
write_panel() {  # write_panel POSITION_OF_WINDOW_1 [EXTRA_LINE]
  cat >"$tp.new" <<CFG
[Window Titles]
WINDOW00=Test Main
Window01=Test Radio
[Window00]
FILE=Main24.BMP
size_mm=800
Window_Pos=0,0
window_size=0.75
visible=1
Gauge00=Brenn7_Instr!Gear_Lever, 20, 20, 60
gauge01=Brenn7_Instr!Flaps_Gear_Indicator, 120, 20, 150
[Window01]
file_1024=RADIO8.bmp
size_mm=400
position=$1
visible=1
zorder=2
gauge00=Brenn7_Instr!Voltmeter, 20, 20, 210
${2:-}
[VCockpit01]
file=vc.bmp
[Views]
VIEW_FORWARD_WINDOWS=MAIN_PANEL
CFG
  mv "$tp.new" "$tp"
}
write_panel 2
tshot() { xdotool mousemove "$ox" "$oy" sleep 0.3; import -window root "$out/$1.png"
          convert "$out/$1.png" -crop "1024x768+$ox+$oy" +repage rgb:"$out/$1.rgb"; }
trender() { $runner "$bench" render "$tp" --module "$module" --screen --out "$out/$1.png" >/dev/null 2>&1 &&
            convert "$out/$1.png" rgb:"$out/$1.rgb"; }
same() {  # same SHOT RENDER: the golden tolerance
  python3 - "$out/$1.rgb" "$out/$2.rgb" <<'PY'
import sys
a, b = open(sys.argv[1], 'rb').read(), open(sys.argv[2], 'rb').read()
n = len(a) // 3
differ = n if len(a) != len(b) else sum(1 for i in range(n) if max(abs(a[3*i+k] - b[3*i+k]) for k in range(3)) > 16)
print(f"{sys.argv[1]} vs {sys.argv[2]}: {differ} of {n} pixels differ")
sys.exit(1 if differ > n * 0.005 else 0)
PY
}
$runner "$bench" view "$tp" --module "$module" --log "$out/test_panel.log" >"$out/test_panel.out" 2>&1 &
view_pid=$!
twid=$(timeout 60 xdotool search --sync --onlyvisible --name "gaugebench view" | head -1)
[ -n "$twid" ] || fail "no window for the test panel"
sleep 1.5
timeout 5 xdotool windowfocus --sync "$twid" 2>/dev/null
grep -q "VCockpit01\] is a virtual cockpit" "$out/test_panel.out" || fail "the virtual cockpit was not named"
grep -v "VCockpit01" "$out/test_panel.out" | grep -qE ": (warning|error): " &&
  { fail "the test panel has a mistake"; cat "$out/test_panel.out"; }
tshot tp_shot; trender tp_render; same tp_shot tp_render || fail "the test panel's screenshot does not match its render"
xdotool key g sleep 5  # the gear comes up in 4 s
# A mistake: reported with file and line, shown, and the last good panel
# stays up.
write_panel 2 "gauge01=Brenn7_Instr!No_Such_Gauge, 1, 2"
bad_line=$(grep -n No_Such_Gauge "$tp" | cut -d: -f1)
for _ in $(seq 40); do grep -q "panel.cfg:$bad_line: error: unknown gauge" "$out/test_panel.out" && break; sleep 0.1; done
grep -q "panel.cfg:$bad_line: error: unknown gauge 'No_Such_Gauge'" "$out/test_panel.out" ||
  fail "the mistake was not reported with its line"
sleep 0.5
tshot tp_error
python3 - "$out/tp_error.rgb" <<'PY' || fail "the mistake is not shown in the window"
import sys
a = open(sys.argv[1], 'rb').read()
# The error box: dark red behind the text, top left.
red = sum(1 for y in range(2, 12) for x in range(2, 300) if a[3*(y*1024+x)] > 90 and a[3*(y*1024+x)+1] < 40)
sys.exit(0 if red > 1000 else 1)
PY
kill -0 "$view_pid" 2>/dev/null || fail "the viewer quit on a mistake"
# Mended, with the radio window moved: reloaded, the gear as it was left.
write_panel 0
for _ in $(seq 40); do grep -q "panel reloaded" "$out/test_panel.log" && break; sleep 0.1; done
sleep 1
xdotool key g sleep 0.5
tshot tp_moved
xdotool key Escape
for _ in $(seq 50); do kill -0 "$view_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$view_pid" 2>/dev/null && { fail "Esc did not quit the test panel's viewer"; kill "$view_pid"; }
wait "$view_pid"; view_pid=
tlog=$(tr -d '\r' <"$out/test_panel.log")
grep -q "panel reloaded" <<<"$tlog" || fail "the mended panel was not reloaded"
sed -n '/panel reloaded/,$p' <<<"$tlog" | grep -q "gear_down" ||
  fail "after the reload G did not put the gear down: the gear's state was lost"
$runner "$bench" render "$tp" --module "$module" --screen --set 331=0 --out "$out/tp_moved_render.png" >/dev/null 2>&1
convert "$out/tp_moved_render.png" rgb:"$out/tp_moved_render.rgb"
python3 - "$out/tp_moved.rgb" "$out/tp_shot.rgb" <<'PY' || fail "the radio window did not move"
import sys
a, b = open(sys.argv[1], 'rb').read(), open(sys.argv[2], 'rb').read()
# Top left: the radio window now; before, the main window's background.
d = sum(1 for y in range(10, 60) for x in range(10, 60) if abs(a[3*(y*1024+x)] - b[3*(y*1024+x)]) > 16)
sys.exit(0 if d > 1000 else 1)
PY

# A joystick (SDL's virtual one, its throttle axis fully forward): found and
# read; natively only (gaugebench.exe reads the Windows joystick API).
if [ -z "$runner" ]; then
  B7_VIEW_JOYSTICK=0.5,0,-1,0 $runner "$bench" view "$src/examples/panel.cfg" --module "$module" \
    --run-for 2 --log "$out/joystick.log" >"$out/joystick.out" 2>&1 || fail "the viewer with a joystick failed"
  grep -q "view: joystick .*4 axes, 2 buttons" "$out/joystick.out" || fail "the virtual joystick was not found"
fi

[ "$status" = 0 ] && echo "view_test: passed"
exit $status
