#!/usr/bin/env bash
# Starts FlightGear ready to feed `gaugebench view PANEL.CFG --feed flightgear[:PORT]`:
# its stream (tools/flightgear/brenn7.xml) to UDP PORT on this machine, its
# property server (telnet, for the panel's clicks) on TCP PORT+1, the c172p
# in the air. Options after --port pass to FlightGear (and override these).
#
# tools/flightgear.sh [--port PORT] [FLIGHTGEAR OPTIONS]
set -eu
port=5510
case "${1:-}" in
  --help | -h)
    sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'
    exit 0
    ;;
  --port) [ $# -ge 2 ] || { echo "flightgear.sh: --port needs a value" >&2; exit 2; }; port=$2; shift 2 ;;
  --port=*) port=${1#--port=}; shift ;;
esac
case $port in
  '' | *[!0-9]*) echo "flightgear.sh: bad port '$port' (1024 to 65534)" >&2; exit 2 ;;
esac
if [ "$port" -lt 1024 ] || [ "$port" -gt 65534 ]; then
  echo "flightgear.sh: bad port '$port' (1024 to 65534)" >&2
  exit 2
fi
export PATH=$PATH:/usr/games
command -v fgfs >/dev/null || { echo "flightgear.sh: fgfs is missing (apt-get install flightgear)" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
# The protocol file below this script (the source tree's tools/), or
# beside it (the packages' share/gaugebench/flightgear/).
protocol=$here/flightgear/brenn7.xml
[ -f "$protocol" ] || protocol=$here/brenn7.xml
[ -f "$protocol" ] || { echo "flightgear.sh: no protocol file brenn7.xml" >&2; exit 1; }
# FlightGear reads a generic protocol as FG_ROOT/Protocol/NAME.xml; a NAME
# relative to that folder reaches ours without copying it there.
fg_root=${FG_ROOT:-/usr/share/games/flightgear}
name=$(realpath --relative-to="$fg_root/Protocol" "$(realpath "$protocol")")
name=${name%.xml}
command -v dbus-run-session >/dev/null || { echo "flightgear.sh: dbus-run-session is missing (apt-get install dbus)" >&2; exit 1; }
exec dbus-run-session -- fgfs --aircraft=c172p --disable-sound --disable-terrasync \
  --disable-splash-screen --geometry=640x480 --in-air --altitude=3000 --vc=100 \
  --generic=socket,out,30,127.0.0.1,"$port",udp,"$name" \
  --telnet=socket,bi,60,127.0.0.1,$((port + 1)),tcp "$@"
