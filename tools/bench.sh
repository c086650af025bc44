#!/usr/bin/env bash
# The bench's speed figures (native tree), one line each, the ratio last:
#   render/memcpy  a full render of examples/panel.cfg window 0 against a
#                  memcpy of its frame buffer (timed side by side, b7speed)
#   steady/memcpy  one frame later, values moved: the bench's frame and the
#                  draw of what changed
#   bench/module   instructions of the bench's frame path against the
#                  module's own, per full-cockpit frame (all 76 gauges),
#                  counted by callgrind
#   model/module   instructions of one aircraft-model step against the
#                  module's per full-cockpit frame (callgrind)
#   png/render     the PNG write against the full render
#   outside/render the outside view over the open screen (sky, sea, ship)
#                  against the full render
#   viewer-steady/memcpy, toggle  the live viewer without a window, flying,
#                  at scale 1 and 2, natively and under Wine: its steady
#                  frame against a memcpy of the screen; the worst of night,
#                  zoom and a window opened (ms; b7speed --view)
#   cpu idle, cpu flying  the viewer's window under Xvfb, natively and
#                  under Wine: the process's CPU time (all its threads) over
#                  20 s against one core, the example panel parked (only the
#                  timer's sweep hand moves) and flying (view --in-air)
# Each line ends with the machine's load (1-minute average) when it was
# measured: the machine is shared.
# Usage: tools/bench.sh [--rounds=N]
set -eu
cd "$(dirname "$0")/.."
rounds=${1:---rounds=30}
cmake --preset native >/dev/null
cmake --build --preset native -j6 --target b7speed gaugebench >/dev/null
bin=build/native
win=build/win32
wine_too=
if command -v wine >/dev/null && cmake --preset win32 >/dev/null 2>&1 &&
   cmake --build --preset win32 -j6 --target b7speed gaugebench >/dev/null 2>&1; then
  wine_too=1
fi
load() { cut -d' ' -f1 /proc/loadavg; }
say() { while IFS= read -r line; do echo "$line  [load $(load)]"; done; }

# Warming both hosts: a first run of each, not printed.
"$bin/b7speed" examples/panel.cfg --window=0 --rounds=5 --png="$bin/b7speed.png" >/dev/null
[ -n "$wine_too" ] && cmake/wine-run.sh "$win/b7speed.exe" --view examples/panel.cfg --rounds=2 >/dev/null 2>&1

timed=$("$bin/b7speed" examples/panel.cfg --window=0 "$rounds" --png="$bin/b7speed.png")
echo "$timed" | grep '^render/memcpy' | say
echo "$timed" | grep '^steady/memcpy' | say
"$bin/b7speed" --view examples/panel.cfg | sed 's/^/native  /' | say
if [ -n "$wine_too" ]; then
  cmake/wine-run.sh "$win/b7speed.exe" --view examples/panel.cfg | tr -d '\r' | sed 's/^/wine    /' | say
else
  echo "wine    no win32 build (tools/setup.sh installs Wine and MinGW-w64)"
fi

# The viewer's CPU: a window on an Xvfb of its own, measured for 20 s once
# it shows (utime + stime of the process, every thread).
cpu() {  # cpu HOST LABEL ARGS...
  local host=$1 label=$2; shift 2
  local display out pid xvfb
  for display in $(seq 140 170); do
    [ -e /tmp/.X$display-lock ] || break
  done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  out=$bin/bench-view-$host.out
  if [ "$host" = wine ]; then
    DISPLAY=:$display B7_WINE_DISPLAY=1 cmake/wine-run.sh "$win/gaugebench.exe" view examples/panel.cfg \
      --run-for 600 "$@" >"$out" 2>&1 &
  else
    DISPLAY=:$display SDL_AUDIODRIVER=dummy "$bin/gaugebench" view examples/panel.cfg \
      --run-for 600 "$@" >"$out" 2>&1 &
  fi
  pid=$!
  for _ in $(seq 1500); do grep -q "view: screen at" "$out" 2>/dev/null && break; sleep 0.2; done
  sleep 2
  local tck t0 t1 c0 c1
  tck=$(getconf CLK_TCK)
  c0=$(awk '{print $14 + $15}' "/proc/$pid/stat"); t0=$(date +%s.%N)
  sleep 20
  c1=$(awk '{print $14 + $15}' "/proc/$pid/stat"); t1=$(date +%s.%N)
  kill -INT "$pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ "$host" = wine ] && DISPLAY=:$display B7_WINE_DISPLAY=1 cmake/wine-run.sh --stop >/dev/null 2>&1
  kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true
  awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v k="$tck" -v h="$host" -v l="$label" \
    'BEGIN { printf "%-7s cpu %-7s %.1f%% of a core over 20 s\n", h, l, 100 * (c1 - c0) / k / (t1 - t0) }'
}
if command -v Xvfb >/dev/null; then
  cpu native idle | say
  cpu native flying --in-air | say
  if [ -n "$wine_too" ]; then
    cpu wine idle | say
    cpu wine flying --in-air | say
  fi
else
  echo "cpu     Xvfb is not installed (tools/setup.sh installs it)"
fi

# bench/module: callgrind collects cockpit_frames() alone; instructions are
# the module's when they run in Brenn7_Instr.so or in what it calls outside
# the bench (libm, the platform layer), the bench's otherwise.
if command -v valgrind >/dev/null; then
  frames=20
  out=$bin/b7speed.callgrind
  valgrind --tool=callgrind --toggle-collect=cockpit_frames --callgrind-out-file="$out" \
    "$bin/b7speed" --cockpit-frames "$frames" >/dev/null 2>&1
  line=$(awk -v frames="$frames" '
    function name(field, kind,   id, rest) {
      # "(3) /path" defines id 3, "(3)" refers to it.
      id = field; sub(/\).*/, "", id); sub(/^\(/, "", id)
      rest = field; sub(/^\([0-9]+\) ?/, "", rest)
      if (rest != "") names[kind id] = rest
      return names[kind id]
    }
    function what(obj) { return obj ~ /Brenn7_Instr\.so$/ ? "module" : obj ~ /b7speed$/ ? "bench" : "other" }
    /^ob=/  { ob = name(substr($0, 4), "ob"); next }
    /^cob=/ { cob = name(substr($0, 5), "ob"); next }
    /^calls=/ { incall = 1; next }
    /^[0-9+*-]/ {
      cost = $NF
      if (incall) {
        callee = cob != "" ? cob : ob
        if (what(ob) == "module" && what(callee) == "other") module += cost
        incall = 0; cob = ""
      } else {
        total += cost
        if (what(ob) == "module") module += cost
      }
      next
    }
    END {
      if (module <= 0) { print "bench/module   no module instructions counted"; exit 1 }
      bench = total - module
      printf "bench/module   bench %.0f Ir  module %.0f Ir per full-cockpit frame  %.2f\n",
             bench / frames, module / frames, bench / module
    }' "$out")
  echo "$line" | say
  module_ir=$(echo "$line" | sed -n 's/.* module \([0-9]*\) Ir per full-cockpit frame.*/\1/p')
else
  echo "bench/module   valgrind is not installed (tools/setup.sh installs it)"
fi

# model/module: the aircraft model's instructions per step (a frame of
# SimModel::advance, which reads the cockpit, runs four steps and writes the
# readings, over four) against the module's per full-cockpit frame above.
if [ -n "${module_ir:-}" ]; then
  frames=100
  out=$bin/b7speed-model.callgrind
  valgrind --tool=callgrind --toggle-collect=model_frames --callgrind-out-file="$out" \
    "$bin/b7speed" --model-frames "$frames" examples/stations.cfg >/dev/null 2>&1
  awk -v frames="$frames" -v module="$module_ir" '
    /^summary:/ { total = $2 }
    END {
      steps = frames * 4
      printf "model/module   model %.0f Ir per step  module %.0f Ir per full-cockpit frame  %.2f\n",
             total / steps, module, total / steps / module
    }' "$out" | say
else
  echo "model/module   no module figure to compare with"
fi

echo "$timed" | grep '^png/render' | say
echo "$timed" | grep '^outside/render' | say
