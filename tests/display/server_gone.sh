#!/usr/bin/env bash
# When the X server goes away under a running program, the program ends at once with status 1
# and a message, instead of hanging in its exit handlers.
# Usage: server_gone.sh DEMO_BINARY
set -uo pipefail
source "$(dirname "$0")/../support/x_server.sh"
demo=$1
begin_x_session demo_pid
fail() { echo "FAIL: $*" >&2; exit 1; }
require_tools Xvfb xdotool xdpyinfo

start_xvfb

"$demo" >"$work/demo.log" 2>&1 &
demo_pid=$!
timeout 10 xdotool search --sync --name '^Sizorama demo$' >/dev/null || fail "the demo window did not appear"
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=
wait_until_ended "$demo_pid" 5 || fail "the demo still runs after its X server went away"
wait "$demo_pid"
status=$?
demo_pid=
[ "$status" -eq 1 ] || fail "status $status, expected 1"
grep -q "connection to the X display was lost" "$work/demo.log" || fail "no message: $(cat "$work/demo.log")"
echo PASS
