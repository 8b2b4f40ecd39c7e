# Shared steps of the test scripts that run programs on a private X server. Sourced, not run:
# the sourcing script defines fail (report and exit 1) and removes $work and the processes whose
# ids these steps leave in xvfb_pid and wm_pid when it ends.

# Exits with status 77 (CTest's "skipped") when one of the tools is not installed.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
}

# Whether process $1 still runs: a child that has ended but is not yet reaped still answers
# kill -0, so its state is looked at.
running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null)
  [ -n "$state" ] && [[ $state != Z* ]]
}

# Starts Xvfb on a display number it picks itself (written to a descriptor), exports DISPLAY and
# waits until the server answers. Its log goes to $work/xvfb.log.
start_xvfb() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  local number
  number=$(head -n1 "$work/display")
  [ -n "$number" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$number"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
  xdpyinfo >/dev/null 2>&1 || fail "display $DISPLAY does not answer"
}

# Starts window manager $1 (none or openbox) and waits until it has taken the screen.
start_window_manager() {
  [ "$1" = none ] && return
  "$1" --sm-disable >"$work/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
    sleep 0.05
  done
  # openbox claims the screen before its start-up is done, and a window mapped in between may
  # stay unmapped; it writes its version on the root window once it is ready.
  [ "$1" = openbox ] || return
  for _ in $(seq 100); do
    xprop -root _OB_VERSION 2>/dev/null | grep -q '"' && break
    sleep 0.05
  done
}
