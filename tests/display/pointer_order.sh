#!/usr/bin/env bash
# Sends a press, a move and a release through XTEST while pointer-order-probe is not reading its
# queue, so they reach it in one batch; the probe must see them in the order they happened
# (a motion after the press must not be reported before it).
# Usage: pointer_order.sh PROBE_BINARY
set -uo pipefail
source "$(dirname "$0")/../support/x_server.sh"
probe=$1
begin_x_session probe_pid
fail() { echo "FAIL: $*" >&2; [ -f "$work/probe.log" ] && cat "$work/probe.log" >&2; exit 1; }

require_tools Xvfb xdotool xdpyinfo

start_xvfb

# The probe reads its queue only after a line on its standard input, a pipe written below once
# the whole sequence has been sent. (Opened for reading and writing, the pipe does not wait for
# its other end.)
mkfifo "$work/go"
exec 4<>"$work/go"
"$probe" <&4 4<&- >"$work/probe.log" 2>&1 &
probe_pid=$!
wait_for_line_in "$work/probe.log" '^ready'
read -r _ left top <<<"$(grep '^ready' "$work/probe.log")"
[ -n "${top:-}" ] || fail "the probe did not show its window"

# xdotool returns once the server has taken the whole sequence; only then may the probe read.
xdotool mousemove $((left + 50)) $((top + 50)) mousedown 1 mousemove $((left + 150)) $((top + 100)) mouseup 1
echo go >&4

wait_until_ended "$probe_pid" 5 || fail "the probe did not end after the release"
wait "$probe_pid" || fail "the probe ended with a failure"
probe_pid=
got=$(grep -v '^ready' "$work/probe.log" | tr '\n' ',')
want="move 50 50,down 50 50,move 150 100,up 150 100,"
[ "$got" = "$want" ] || fail "mouse messages were '$got', expected '$want'"
echo PASS
