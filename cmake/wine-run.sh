#!/usr/bin/env bash
# Runs a Windows program of the win32 build under Wine, in the build tree's
# own prefix, without a display or a sound card.
#   wine-run.sh PROGRAM [ARGS...]   run a program
#   wine-run.sh --start             make the prefix if needed, start a
#                                   persistent wineserver (test fixture)
#   wine-run.sh --stop              stop that wineserver
# With B7_WINE_DISPLAY=1 the program keeps $DISPLAY and opens real windows
# (Wine's X11 driver), in a second prefix of the build tree made for it on
# first use, so that the tests' display-less prefix stays as it is:
#   B7_WINE_DISPLAY=1 cmake/wine-run.sh build/win32/gaugebench.exe view examples/panel.cfg
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${B7_WIN32_BUILD:-$(cd "$here/../build/win32" 2>/dev/null && pwd || pwd)}
export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export ALSA_CONFIG_PATH="$here/alsa-null.conf"
if [ "${B7_WINE_DISPLAY:-}" = 1 ] && [ -n "${DISPLAY:-}" ]; then
  export WINEPREFIX="$build/wineprefix-display"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wine wineboot -i </dev/null >/dev/null 2>&1 || true
  fi
else
  export DISPLAY=
fi
# The prefix, made on first use (by the test fixture, or by CTest listing
# a test program's cases before any test runs).
make_prefix() {
  [ -f "$WINEPREFIX/system.reg" ] && return 0
  (
    exec </dev/null >/dev/null 2>&1
    mkdir -p "$WINEPREFIX"
    wine wineboot -i || true
    if [ "$WINEPREFIX" = "$build/wineprefix" ]; then
      # No display here: windows are created with the null graphics driver.
      wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f
    fi
    wineserver -w
  )
}
case "${1:-}" in
  --start)
    # The wineserver and Wine's device processes outlive this script: they
    # must not hold on to CTest's output pipes, or CTest waits for them.
    exec </dev/null >/dev/null 2>&1
    make_prefix
    wineserver -p || true  # already running: use it
    wine wineboot || true
    ;;
  --stop)
    wineserver -k 2>/dev/null || true
    ;;
  *)
    make_prefix
    case " $* " in
      *" --gtest_list_tests "*)
        # CTest reads the list of a test program's cases: with Unix line
        # ends, and through a file, which the wineserver started here does
        # not hold open as it would hold CTest's pipe.
        list=$(mktemp)
        trap 'rm -f "$list"' EXIT
        status=0
        wine "$@" >"$list" 2>/dev/null </dev/null || status=$?
        tr -d '\r' <"$list"
        exit $status
        ;;
    esac
    exec wine "$@"
    ;;
esac
