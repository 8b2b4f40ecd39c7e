#!/usr/bin/env bash
# Under a window manager that lets a window's first map request go unanswered, the program's
# windows still appear: it asks again for a map that did not come.
# Usage: lost_map.sh DEMO_BINARY FORGETFUL_WINDOW_MANAGER
set -uo pipefail
source "$(dirname "$0")/../support/x_server.sh"
demo=$1
manager=$2
begin_x_session demo_pid
fail() { echo "FAIL: $*" >&2; exit 1; }
require_tools Xvfb xdotool xdpyinfo xprop

start_xvfb
"$manager" >"$work/wm.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _SIZORAMA_TEST_WM_READY 2>/dev/null | grep -q '=' && break
  sleep 0.05
done
xprop -root _SIZORAMA_TEST_WM_READY 2>/dev/null | grep -q '=' || fail "the window manager did not start"

"$demo" >"$work/demo.log" 2>&1 &
demo_pid=$!
timeout 10 xdotool search --sync --onlyvisible --name '^Sizorama demo$' >/dev/null ||
  fail "the demo window was not shown: $(cat "$work/demo.log")"
echo PASS
