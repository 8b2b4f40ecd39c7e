#!/usr/bin/env bash
# The desktop program under faults from outside, one case per run, on a private X server:
#   closed_outputs   started with no standard input, output or error, it runs and exits 0
#   bad_environment  a malformed drive table and no HOME: it starts, and exits 0
#   garbled_settings the file of its remembered choices is garbage: it starts, and exits 0
#   two_instances    two at once on one display: both run, both exit 0
#   destroyed_window another program destroys the main window: it ends as a close would, or
#                    with a message, and soon
#   interrupted      SIGINT, as from a terminal's Ctrl+C: it ends, and soon
#   terminated       SIGTERM: it ends, and soon
# Usage: desktop_faults.sh PROGRAM CASE
set -uo pipefail
source "$(dirname "$0")/../support/x_server.sh"
program=$1
case_name=$2
work=$(mktemp -d)
xvfb_pid= pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL ($case_name): $*" >&2; exit 1; }
require_tools Xvfb xdotool xdpyinfo
start_xvfb
mkdir -p "$work/tree/folder" && truncate -s 3000 "$work/tree/folder/file"
drives="D=$work/tree,fixed"
# The program keeps its choices between runs: these runs keep theirs here.
export XDG_CONFIG_HOME="$work/config"

# Starts the program behind the command given (env and its settings) with the caller's
# redirections, in the background; sets $pid.
start() {
  "$@" "$program" &
  pid=$!
  pids+=("$pid")
}

# Waits until $1 main windows are up.
wait_for_windows() {
  for _ in $(seq 200); do
    [ "$(xdotool search --onlyvisible --name '^Sizorama$' 2>/dev/null | wc -l)" -ge "$1" ] && return
    sleep 0.05
  done
  fail "$1 main window(s) did not appear"
}

# Waits up to 10 seconds for process $1 to end; its status in $status.
wait_end() {
  wait_until_ended "$1" 10 || fail "process $1 still runs"
  wait "$1"
  status=$?
}

# Presses Exit on the main window on top: the button bar's Exit button, from the window's corner.
exit_button=(453 36)
press_exit() {
  local window X Y
  window=$(xdotool search --onlyvisible --name '^Sizorama$' 2>/dev/null | tail -n1)
  [ -n "$window" ] || fail "no main window to press Exit on"
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^[XY]=')"
  xdotool mousemove $((X + exit_button[0])) $((Y + exit_button[1])) click 1
}

# Presses Exit until process $1 ends, at most five times two seconds: on a loaded machine the
# window may still be moving to its place when its geometry is first read, and a click there
# misses. Then waits for the end as wait_end does.
exit_and_wait() {
  local try
  for try in 1 2 3 4 5; do
    press_exit
    wait_until_ended "$1" 2 && break
  done
  wait_end "$1"
}

expect_status() {
  [ "$status" -eq "$1" ] || fail "status $status, expected $1: $(cat "$work"/*.log 2>/dev/null)"
}

case $case_name in
  closed_outputs)
    start env SIZORAMA_DRIVES="$drives" <&- >&- 2>&-
    wait_for_windows 1
    exit_and_wait "$pid"
    expect_status 0
    ;;
  bad_environment)
    start env -u HOME -u XDG_CONFIG_HOME SIZORAMA_DRIVES="garbage;;=;D=relative/folder;E=$work/none;F=$work/tree,nonsense" \
      >"$work/program.log" 2>&1
    wait_for_windows 1
    exit_and_wait "$pid"
    expect_status 0
    ;;
  garbled_settings)
    mkdir -p "$XDG_CONFIG_HOME/sizorama"
    { printf 'drive=\0\377\033[2J\nrange=-99999999999999999999\n='; head -c 100000 /dev/zero | tr '\0' x; } \
      >"$XDG_CONFIG_HOME/sizorama/settings"
    start env SIZORAMA_DRIVES="$drives" >"$work/program.log" 2>&1
    wait_for_windows 1
    exit_and_wait "$pid"
    expect_status 0
    ;;
  two_instances)
    start env SIZORAMA_DRIVES="$drives" >"$work/first.log" 2>&1
    first=$pid
    wait_for_windows 1
    start env SIZORAMA_DRIVES="$drives" >"$work/second.log" 2>&1
    second=$pid
    wait_for_windows 2
    press_exit
    one_ended() { ! running "$first" || ! running "$second"; }
    wait_until one_ended
    press_exit
    wait_end "$first"
    expect_status 0
    wait_end "$second"
    expect_status 0
    ;;
  destroyed_window)
    start env SIZORAMA_DRIVES="$drives" >"$work/program.log" 2>&1
    wait_for_windows 1
    xdotool search --onlyvisible --name '^Sizorama$' windowclose
    wait_end "$pid"
    [ "$status" -eq 0 ] || [ -s "$work/program.log" ] || fail "status $status without a message"
    ;;
  interrupted | terminated)
    # A background job of a script starts with SIGINT ignored; a terminal's would not.
    start env --default-signal=INT SIZORAMA_DRIVES="$drives" >"$work/program.log" 2>&1
    wait_for_windows 1
    kill -s "$([ "$case_name" = interrupted ] && echo INT || echo TERM)" "$pid"
    wait_end "$pid"
    ;;
  *)
    fail "no such case"
    ;;
esac
grep -qE "Sanitizer|runtime error" "$work"/*.log 2>/dev/null && fail "a sanitizer report: $(cat "$work"/*.log)"
echo PASS
