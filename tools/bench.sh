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
# Usage: tools/bench.sh [--rounds=N]   (prints the machine's load first)
set -eu
cd "$(dirname "$0")/.."
rounds=${1:---rounds=30}
cmake --preset native >/dev/null
cmake --build --preset native -j8 --target b7speed >/dev/null
bin=build/native
echo "load: $(uptime | sed 's/.*load average: //')"

timed=$("$bin/b7speed" examples/panel.cfg --window=0 "$rounds" --png="$bin/b7speed.png")
echo "$timed" | grep '^render/memcpy'
echo "$timed" | grep '^steady/memcpy'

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
  echo "$line"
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
    }' "$out"
else
  echo "model/module   no module figure to compare with"
fi

echo "$timed" | grep '^png/render'
echo "$timed" | grep '^outside/render'
