#!/usr/bin/env bash
# Sends a press, a move and a release through XTEST while pointer-order-probe is not reading its
# queue, so they reach it in one batch; the probe must see them in the order they happened
# (a motion after the press must not be reported before it).
# Usage: pointer_order.sh PROBE_BINARY
set -uo pipefail
source "$(dirname "$0")/../support/x_server.sh"
probe=$1
work=$(mktemp -d)
xvfb_pid= probe_pid=
cleanup() {
  [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/probe.log" ] && cat "$work/probe.log" >&2; exit 1; }

require_tools Xvfb xdotool xdpyinfo

start_xvfb

"$probe" >"$work/probe.log" 2>&1 &
probe_pid=$!
for _ in $(seq 200); do grep -q '^ready' "$work/probe.log" && break; sleep 0.05; done
read -r _ left top <<<"$(grep '^ready' "$work/probe.log")"
[ -n "${top:-}" ] || fail "the probe did not show its window"

# All of it within the probe's pause.
xdotool mousemove $((left + 50)) $((top + 50)) mousedown 1 mousemove $((left + 150)) $((top + 100)) mouseup 1

for _ in $(seq 100); do kill -0 "$probe_pid" 2>/dev/null || break; sleep 0.05; done
wait "$probe_pid" || fail "the probe did not end after the release"
probe_pid=
got=$(grep -v '^ready' "$work/probe.log" | tr '\n' ',')
want="move 50 50,down 50 50,move 150 100,up 150 100,"
[ "$got" = "$want" ] || fail "mouse messages were '$got', expected '$want'"
echo PASS
