#!/usr/bin/env bash
# When the X server goes away under a running program, the program ends at once with status 1
# and a message, instead of hanging in its exit handlers.
# Usage: server_gone.sh DEMO_BINARY
set -uo pipefail
demo=$1
work=$(mktemp -d)
xvfb_pid= demo_pid=
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# A child that has ended but is not yet reaped still answers kill -0: look at its state.
running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null)
  [ -n "$state" ] && [[ $state != Z* ]]
}
for tool in Xvfb xdotool xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

"$demo" >"$work/demo.log" 2>&1 &
demo_pid=$!
timeout 10 xdotool search --sync --name '^Sizorama demo$' >/dev/null || fail "the demo window did not appear"
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=
for _ in $(seq 100); do running "$demo_pid" || break; sleep 0.05; done
running "$demo_pid" && fail "the demo still runs after its X server went away"
wait "$demo_pid"
status=$?
demo_pid=
[ "$status" -eq 1 ] || fail "status $status, expected 1"
grep -q "connection to the X display was lost" "$work/demo.log" || fail "no message: $(cat "$work/demo.log")"
echo PASS
