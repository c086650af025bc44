#!/usr/bin/env bash
# Builds both trees, shows the first instruments on the bench, runs the
# demo scenario on the example panel and flies the demo flight, recorded as
# an animated PNG: frames, key-event logs and build/native/demo/flight.png
# go to build/native/demo.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
jobs=$(nproc)
for preset in native win32; do
  # A configured tree is left as it is: the build re-runs CMake itself when
  # a CMake file changed.
  [ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done
bench=build/native/gaugebench
module=build/native/Brenn7_Instr.so
out=build/native/demo
mkdir -p "$out"
set -x
"$bench" list "$module"
"$bench" show "$module" Airspeed_Kts --set 61=140
"$bench" show "$module" Altimeter --set 74=3250 --set 76=29.92 --click 20,220
"$bench" render examples/panel.cfg --window 0 --out "$out/main_panel.png" --repeat 5
"$bench" run examples/demo.scenario --out "$out"
# The demo flight, recorded as an animated PNG of the screen (the outside view
# over the main panel) at half size.
mkdir -p "$out/flight"
"$bench" run examples/flight.scenario --out "$out/flight"
rm -rf "$out/flight/small" && mkdir -p "$out/flight/small"
mogrify -path "$out/flight/small" -resize 512x "$out"/flight/flight_*.png
apngasm "$out/flight.png" "$out"/flight/small/flight_*.png 2 3 -z0 >/dev/null
set +x
echo "demo: rendered frames and the key-event logs are in $out/ (demo.events.log, flight/flight.events.log)"
echo "demo: the flight as an animation: $out/flight.png"
