#!/usr/bin/env bash
# The live viewer as a person uses it, under Xvfb: start `gaugebench view` on
# the example panel, wait for its window, click the master switch, the COM1
# power switch and the radio-stack toggle, hold a COM1 knob, open the
# throttle quadrant and drag its lever, press G and Shift+2 (xdotool), then
# check the key-event log, the windows that opened and closed, the click in
# the sound that came out, and that a screenshot of the screen matches
# `gaugebench run` of the same actions rendering the screen.
#
# view_test.sh GAUGEBENCH MODULE SOURCE_DIR OUT_DIR
# Environment: B7_VIEW_DISPLAY (default 89), the X display the test starts
# and stops; B7_VIEW_RUNNER, a command put before the bench (cmake/wine-run.sh
# under Wine); B7_VIEW_AUDIO=disk for the native sound check.
set -u
bench=$1 module=$2 src=$(cd "$3" && pwd) out=$4
display=:${B7_VIEW_DISPLAY:-89}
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

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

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
wid=$(timeout 60 xdotool search --sync --onlyvisible --name "gaugebench view" | head -1)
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
click_at $(centre Throttle_Toggle#1 1)
read -r tx ty <<<"$(centre Throttle_Quadrant#1 1)"
xdotool mousemove "$tx" "$ty" sleep 0.15 mousedown 1 sleep 0.1 \
  mousemove "$tx" $((ty - 30)) sleep 0.1 mousemove "$tx" $((ty - 60)) sleep 0.2 mouseup 1 sleep 0.3
xdotool key g sleep 0.3 key shift+2 sleep 0.3
# Let the gear and the gauges settle, then freeze the clock and look, the
# pointer off the panel (no tooltip).
sleep 8
xdotool mousemove "$ox" "$oy" key p sleep 0.5
import -window root "$out/shot.png"
xdotool key Escape
for _ in $(seq 50); do kill -0 "$view_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$view_pid" 2>/dev/null && fail "Esc did not quit"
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
[ "$status" = 0 ] && echo "view_test: passed"
exit $status
