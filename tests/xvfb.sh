# Sourced by the live tests: start_xvfb FIRST SIZE LOG starts an X server of
# the test's own on display :FIRST, or the next free one when another run
# holds it (a display shared with another program would mix its windows with
# ours); sets DISPLAY, display and xvfb_pid (empty when none could start).
start_xvfb() {
  local first=$1 size=$2 log=$3 number
  for number in $(seq "$first" $((first + 30))); do
    display=:$number
    Xvfb "$display" -screen 0 "$size" -nolisten tcp >"$log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY=$display
    for _ in $(seq 50); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      xdotool getmouselocation >/dev/null 2>&1 && break
      sleep 0.1
    done
    # A display in use: Xvfb says so and leaves at once.
    sleep 0.5
    kill -0 "$xvfb_pid" 2>/dev/null && return 0
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
  done
  return 1
}
