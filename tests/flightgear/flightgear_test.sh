#!/usr/bin/env bash
# The viewer as FlightGear's panel, against the real FlightGear under the
# test's own Xvfb (software rendering; the scenery, models and clouds are
# not drawn, which the stream does not need and which keeps the software
# renderer fast). One FlightGear start for every check:
#  - the viewer's airspeed, altimeter, heading and rpm tokens (its log's
#    "feed:" lines, stamped with FlightGear's clock) against FlightGear's own
#    values read from its property server at the same FlightGear time, over
#    20 s: within 1 kt, 10 ft, 1.5 degrees, 20 rpm;
#  - the gear lever clicked with xdotool sends /controls/gear/gear-down (the
#    c172p's fixed gear holds it), the flap lever and the COM1 whole-MHz
#    knob change FlightGear's /controls/flight/flaps and comm[0]'s frequency;
#  - FlightGear killed: the log says the stream is lost, the window's title
#    and banner say so, and the viewer keeps running;
#  - `gaugebench run` with `feed flightgear PORT` waits for the stream and
#    runs on it;
#  - bad datagrams at the port (short, long, NaN, infinite, huge, garbage,
#    empty) are counted by their fault and dropped, and the viewer lives.
#
# flightgear_test.sh GAUGEBENCH MODULE SOURCE_DIR OUT_DIR
set -u
bench=$1 module=$2 src=$(cd "$3" && pwd) out=$4
runner=${B7_VIEW_RUNNER:-}
mkdir -p "$out"
rm -f "$out"/*.log "$out"/*.out "$out"/*.png
export PATH=$PATH:/usr/games
for tool in Xvfb xdotool import python3 fgfs dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "flightgear_test: $tool is missing (tools/setup.sh installs it)"; echo "flightgear_test: FAILED"; exit 1; }
done
fail() { echo "flightgear_test: FAILED: $*"; status=1; }
status=0
xvfb_pid= view_pid= fg_pid=
cleanup() {
  [ -n "$view_pid" ] && kill "$view_pid" 2>/dev/null && wait "$view_pid" 2>/dev/null
  [ -n "$fg_pid" ] && kill "$fg_pid" 2>/dev/null && wait "$fg_pid" 2>/dev/null
  [ -n "$runner" ] && "$runner" --stop >/dev/null 2>&1
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

# Display :120 (B7_FG_DISPLAY), or the next free one.
# shellcheck source=tests/xvfb.sh
. "$src/tests/xvfb.sh"
start_xvfb "${B7_FG_DISPLAY:-120}" 1680x800x24 "$out/xvfb.log"
[ -n "$xvfb_pid" ] || { fail "Xvfb could not start"; exit 1; }

# A port pair of its own (stream, property server) from the display's number.
port=$((5600 + 2 * ${display#:}))
export LIBGL_ALWAYS_SOFTWARE=1
"$src/tools/flightgear.sh" --port "$port" --timeofday=noon --disable-ai-traffic --disable-clouds \
  --fog-fastest --prop:/sim/rendering/draw-mask/terrain=false \
  --prop:/sim/rendering/draw-mask/models=false --prop:/sim/rendering/draw-mask/clouds=false \
  --prop:/sim/rendering/draw-mask/aircraft=false >"$out/fgfs.log" 2>&1 &
fg_pid=$!
# `run` fed by it first: the scenario waits (at most 60 s) for the stream,
# then runs 2 s of it in real time.
printf 'panel %s\nfeed flightgear %s\nseconds 2\n' "$src/examples/panel.cfg" "$port" >"$out/feed.scenario"
start=$SECONDS
$runner "$bench" run "$out/feed.scenario" --module "$module" --out "$out" >"$out/run.out" 2>&1 ||
  { fail "run fed by FlightGear failed"; cat "$out/run.out"; tail -20 "$out/fgfs.log"; exit 1; }
feed_lines=$(grep -c "feed: fg-time" "$out/feed.events.log")
[ "$feed_lines" -ge 3 ] || fail "run's log has $feed_lines feed lines in its 2 s, want 3 or more"
echo "flightgear_test: run fed after $((SECONDS - start)) s"

export SDL_AUDIODRIVER=dummy
$runner "$bench" view "$src/examples/panel.cfg" --module "$module" --feed "flightgear:$port" \
  --log "$out/view.log" >"$out/view.out" 2>&1 &
view_pid=$!
wid=$(timeout 240 xdotool search --sync --onlyvisible --name "gaugebench view" | head -1)
[ -n "$wid" ] || { fail "no window appeared"; cat "$out/view.out"; exit 1; }

# FlightGear's property server: `get` of each path, one value a line.
props() {
  python3 - "$((port + 1))" "$@" <<'PY'
import socket, sys
s = socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=5)
s.sendall(b"data\r\n")
for p in sys.argv[2:]:
    s.sendall(("get " + p + "\r\n").encode())
    b = b""
    while not b.endswith(b"\n"):
        c = s.recv(4096)
        if not c: raise SystemExit("closed")
        b += c
    print(b.decode().strip())
PY
}

start=$SECONDS
until grep -q "feed: FlightGear stream received" "$out/view.log" 2>/dev/null; do
  if [ $((SECONDS - start)) -gt 180 ] || ! kill -0 "$fg_pid" 2>/dev/null; then
    fail "no stream from FlightGear within 180 s"; tail -20 "$out/fgfs.log"; exit 1
  fi
  sleep 1
done
echo "flightgear_test: stream after $((SECONDS - start)) s"
fgwin=$(xdotool search --name "^FlightGear" | head -1)
[ -n "$fgwin" ] && xdotool windowmove "$fgwin" 1034 0

# ---- The tokens follow FlightGear: 20 s of FlightGear's values at 10 Hz,
# once its gyros have spun up and its start has settled.
sleep 10
python3 - "$((port + 1))" "$out/fg_samples.txt" <<'PY' || fail "could not read FlightGear's values"
import socket, sys, time
s = socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=5)
s.sendall(b"data\r\n")
paths = ["/sim/time/elapsed-sec", "/instrumentation/airspeed-indicator/indicated-speed-kt",
         "/instrumentation/altimeter/indicated-altitude-ft",
         "/instrumentation/heading-indicator/indicated-heading-deg", "/engines/engine[0]/rpm"]
f = s.makefile("rb")
with open(sys.argv[2], "w") as out:
    end = time.time() + 20
    while time.time() < end:
        s.sendall("".join("get %s\r\n" % p for p in paths).encode())
        print(" ".join(f.readline().decode().strip() for _ in paths), file=out)
        time.sleep(0.1)
PY
python3 - "$out/fg_samples.txt" "$out/view.log" <<'PY' || fail "the viewer's tokens do not follow FlightGear"
import bisect, re, sys
fg = [tuple(map(float, l.split())) for l in open(sys.argv[1]) if len(l.split()) == 5]
times = [r[0] for r in fg]
tol = {"ias": 1.0, "altitude": 10.0, "heading": 1.5, "rpm": 20.0}
checked, bad = 0, []
for line in open(sys.argv[2]):
    m = re.search(r"feed: fg-time ([\d.]+) ias ([-\d.]+) altitude ([-\d.]+) heading ([-\d.]+) rpm ([-\d.]+)", line)
    if not m: continue
    t, ias, alt, hdg, rpm = map(float, m.groups())
    if not times or t < times[0] or t > times[-1]: continue
    i = bisect.bisect_left(times, t)
    j = min((k for k in (i - 1, i) if 0 <= k < len(fg)), key=lambda k: abs(times[k] - t))
    if abs(times[j] - t) > 0.1: continue   # no FlightGear sample close enough
    _, fias, falt, fhdg, frpm = fg[j]
    d = {"ias": abs(ias - fias), "altitude": abs(alt - falt),
         "heading": abs((hdg - fhdg + 180) % 360 - 180), "rpm": abs(rpm - frpm)}
    checked += 1
    bad += ["t=%.2f %s off by %.2f" % (t, k, v) for k, v in d.items() if v > tol[k]]
print("flightgear_test: %d samples compared over %.1f s of FlightGear time" % (checked, times[-1] - times[0]))
if checked < 20: sys.exit("too few samples compared: %d" % checked)
if bad: sys.exit("\n".join(bad[:10]))
PY

# ---- Clicks go back to FlightGear.
rects=$($runner "$bench" render "$src/examples/panel.cfg" --module "$module" --screen --rects \
          --open 1 --out "$out/rects.png" | tr -d '\r')
# Where the viewer's screen (its client area) stands on the X screen.
read -r ox oy <<<"$(sed -n 's/.*view: screen at \(-\?[0-9]*\),\(-\?[0-9]*\),.*/\1 \2/p' "$out/view.out" | head -1)"
[ -n "${ox:-}" ] || { fail "the viewer did not say where its screen is"; exit 1; }
centre() { awk -v g="$1" -v r="$2" -v ox="$ox" -v oy="$oy" \
  '$5 == g && $7 == r { print ox + int($9 + $11 / 2), oy + int($10 + $12 / 2); exit }' <<<"$rects"; }
click_at() { xdotool mousemove "$1" "$2" sleep 0.15 click 1 sleep 0.4; }
gear_before=$(props /controls/gear/gear-down)
# The lever's lower half sends gear down, its upper half gear up.
if [ "$gear_before" = true ]; then half=2; gear_want=false; else half=3; gear_want=true; fi
# shellcheck disable=SC2046
click_at $(centre Gear_Lever#1 "$half")
sleep 1
gear_after=$(props /controls/gear/gear-down)
# The c172p's gear is fixed: it holds gear-down as it is, so the set is
# checked as sent; FlightGear's flap lever shows a lever really moved.
grep -q "model: feed: set /controls/gear/gear-down $gear_want" "$out/view.log" ||
  fail "gear lever: no set of /controls/gear/gear-down $gear_want sent"
flaps_before=$(props /controls/flight/flaps)
# Rect 6 the flap lever's upper half (up a detent), 7 its lower half.
if python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) > 0.1 else 1)" "$flaps_before"; then
  half=6 sign=-1; else half=7 sign=1; fi
# shellcheck disable=SC2046
click_at $(centre Gear_Hook_Flaps_Levers#1 "$half")
sleep 1
flaps_after=$(props /controls/flight/flaps)
python3 -c "import sys; b, a, s = map(float, sys.argv[1:]); sys.exit(0 if (a - b) * s > 0.2 else 1)" \
  "$flaps_before" "$flaps_after" "$sign" || fail "flap lever: FlightGear's flaps $flaps_before -> $flaps_after"
com_before=$(props "/instrumentation/comm[0]/frequencies/selected-mhz")
# shellcheck disable=SC2046
click_at $(centre Radios_Toggle#1 1)
# shellcheck disable=SC2046
click_at $(centre Old_COM1#1 12)   # the set's power
# shellcheck disable=SC2046
click_at $(centre Old_COM1#1 5)    # whole MHz up
sleep 1
com_after=$(props "/instrumentation/comm[0]/frequencies/selected-mhz")
python3 -c "import sys; b, a = map(float, sys.argv[1:]); sys.exit(0 if abs(a - b - 1) < 0.001 or abs(a - 118 - (b - 136)) < 0.001 else 1)" \
  "$com_before" "$com_after" || fail "COM1 knob: FlightGear's comm[0] $com_before -> $com_after, want a MHz up"
echo "flightgear_test: gear-down $gear_before -> $gear_after (fixed gear), flaps $flaps_before -> $flaps_after, comm[0] $com_before -> $com_after"
sleep 1
import -window root "$out/both.png"

# ---- FlightGear goes: the banner, and the viewer lives on.
fg_children=$(pgrep -P "$fg_pid")
for c in $fg_children; do kill -9 "$c" 2>/dev/null; done
wait "$fg_pid" 2>/dev/null; fg_pid=
sleep 3
grep -q "feed: FlightGear stream lost" "$out/view.log" || fail "the log does not say the stream is lost"
xdotool search --name "FlightGear stream lost" >/dev/null || fail "the title does not say the stream is lost"
kill -0 "$view_pid" 2>/dev/null || fail "the viewer died with FlightGear"
import -window root "$out/lost.png"

# ---- Bad datagrams: each counted by its fault and dropped.
python3 - "$port" <<'PY'
import socket, sys
port = int(sys.argv[1])
good = ["1.0"] * 62
cases = [
    ("short", "B7FG1,1,2,3\n"),
    ("long: too many fields", ",".join(["B7FG1"] + good + ["1"]) + "\n"),
    ("long: 3000 bytes", "B7FG1," + "1" * 3000),
    ("NaN", ",".join(["B7FG1", "nan"] + good[1:]) + "\n"),
    ("infinite", ",".join(["B7FG1", "inf"] + good[1:]) + "\n"),
    ("huge", ",".join(["B7FG1", "1e300"] + good[1:]) + "\n"),
    ("garbage", "\x00\xff\x13garbage"),
    ("empty", ""),
]
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
for name, data in cases:
    s.sendto(data.encode("latin-1"), ("127.0.0.1", port))
PY
sleep 1
kill -0 "$view_pid" 2>/dev/null || fail "the viewer died of the bad datagrams"
xdotool search --name "FlightGear stream lost" >/dev/null || fail "a bad datagram was taken for the stream"
timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool key Escape
for _ in $(seq 50); do kill -0 "$view_pid" 2>/dev/null || break; sleep 0.1; done
wait "$view_pid"; rc=$?; view_pid=
[ "$rc" = 0 ] || fail "view exited $rc"
cat "$out/view.out"
grep -q "dropped (1 short, 2 long, 3 not numbers, 2 garbage)" "$out/view.out" ||
  fail "the bad datagrams were not counted as 1 short, 2 long, 3 not numbers, 2 garbage"
grep -q "model: feed: set /controls/gear/gear-down" "$out/view.log" || fail "the log has no gear set"

[ "$status" = 0 ] && echo "flightgear_test: passed"
exit "$status"
