#!/usr/bin/env bash
# Builds both trees, shows the first instruments on the bench and runs the
# demo scenario on the example panel: frames and the key-event log go to
# build/native/demo.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
jobs=$(nproc)
for preset in native win32; do
  cmake --preset "$preset" >/dev/null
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
set +x
echo "demo: rendered frames and the key-event log are in $out/ (demo.events.log)"
