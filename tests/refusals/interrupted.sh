#!/bin/sh
# interrupted.sh SIGNAL LOG COMMAND...: runs COMMAND, sends it SIGNAL (INT as
# Ctrl+C does, TERM as `timeout` and CI do) after a second and exits with its
# status; exits 0 (which the refusal table counts as a fault) when it left no
# event log LOG behind.
signal=$1
log=$2
shift 2
rm -f "$log"
"$@" &
pid=$!
sleep 1
kill -"$signal" $pid
wait $pid
rc=$?
test -s "$log" || { echo "no event log $log"; exit 0; }
exit $rc
