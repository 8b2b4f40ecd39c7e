#!/usr/bin/env bash
# Sends a press, a move and a release through XTEST while pointer-order-probe is not reading its
# queue, so they reach it in one batch; the probe must see them in the order they happened
# (a motion after the press must not be reported before it).
# Usage: pointer_order.sh PROBE_BINARY
set -uo pipefail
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

for tool in Xvfb xdotool xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

# Xvfb picks a free display number itself and writes it to the descriptor.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
number=$(head -n1 "$work/display")
[ -n "$number" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$number"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
xdpyinfo >/dev/null 2>&1 || fail "display $DISPLAY does not answer"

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
