#!/bin/sh
# interrupted.sh LOG COMMAND...: runs COMMAND, sends it Ctrl+C (SIGINT) after
# a second and exits with its status; exits 0 (which the refusal table
# counts as a fault) when it left no event log LOG behind.
log=$1
shift
rm -f "$log"
"$@" &
pid=$!
sleep 1
kill -INT $pid
wait $pid
rc=$?
test -s "$log" || { echo "no event log $log"; exit 0; }
exit $rc
