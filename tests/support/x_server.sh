# Shared steps of the test scripts that run programs on a private X server, and the waits they
# use instead of fixed sleeps. Sourced, not run: the sourcing script defines fail (report and
# exit 1), and calls begin_x_session (at the end) or itself removes $work and the processes whose
# ids these steps leave in xvfb_pid and wm_pid when it ends.

# Exits with status 77 (CTest's "skipped") when one of the tools is not installed.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
}

source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"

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

# Runs "$@" until it succeeds, every 0.05 s for up to $wait_seconds (10) seconds: readiness in
# place of a fixed sleep. Status 1 when it never succeeded.
wait_until() {
  local deadline=$((SECONDS + ${wait_seconds:-10}))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.05
  done
}

# Moves the pointer to ($1,$2) and waits until it is there, so that a press goes where it is
# meant. (xdotool's own --sync waits for a motion, and never returns when there is none to make.)
move_pointer() {
  xdotool mousemove "$1" "$2"
  pointer_at() { [ "$(xdotool getmouselocation | cut -d' ' -f1,2)" = "x:$1 y:$2" ]; }
  wait_until pointer_at "$1" "$2" || fail "the pointer did not reach $1,$2"
}

# Waits for a line of log $1 matching $2; fails with the log when none comes.
wait_for_line_in() {
  wait_until grep -q "$2" "$1" || { cat "$1" >&2; fail "timed out waiting for the line: $2"; }
}

# Conditions on a picture, named last so that shot_until can add it:
# whether pixel ($1,$2) of picture $4 is the colour $3 (six hex digits, as 00A0FF);
pixel_is() { [ "$(convert "$4" -format "%[hex:p{$1,$2}]" info:)" = "$3" ]; }
# whether picture $3 differs from picture $1, inside the rectangle $2 (WIDTHxHEIGHT+X+Y) unless
# that is empty (both taken with screenshot, then).
differs_from() {
  [ -z "$2" ] && { ! cmp -s "$1" "$3"; return; }
  local count
  count=$(compare -metric AE ${2:+-extract "$2"} "$1" "$3" null: 2>&1)
  [ "${count%% *}" != 0 ]
}

# Takes screenshots of window $1 (root: the screen) into $2 until "${@:3}" succeeds with the
# picture's file name added as its last word: the program has painted what the test looks for.
# The last screenshot stays in $2 either way; status 1 when the condition never held.
shot_until() {
  wait_until shot_and_check "$@"
}
shot_and_check() {
  local window=$1 picture=$2
  shift 2
  screenshot "$window" "$picture" && "$@" "$picture"
}
# A screenshot of window $1 (root: the screen) as PNG file $2, without time stamps, so that two
# pictures of the same pixels are the same bytes.
screenshot() { import -window "$1" -define png:exclude-chunks=date,time "$2" 2>/dev/null; }

# Takes screenshots of window $1 into $2 until two in a row are alike and, when $3 names a
# picture, unlike that one: the window has been painted and rests. Status 1 when it never did.
shot_when_still() {
  local previous="$2.previous.png" status
  rm -f "$previous"
  shot_until "$1" "$2" rests_after "$previous" "${3:-}"
  status=$?
  rm -f "$previous"
  return $status
}
# shot_when_still's condition: picture $3 is unlike $2 (when given) and like $1, the one taken
# before it, which it then replaces.
rests_after() {
  if [ -n "$2" ] && cmp -s "$2" "$3"; then return 1; fi
  if [ -s "$1" ] && cmp -s "$1" "$3"; then return 0; fi
  cp "$3" "$1"
  return 1
}

# Makes $work, a scratch folder, and sets up the session's end with the script's: on exit the
# processes whose ids the variables named in "$@" hold are stopped, then the window manager and
# Xvfb, and $work is removed.
begin_x_session() {
  local name
  work=$(mktemp -d)
  xvfb_pid= wm_pid=
  session_pid_variables=("$@")
  for name in "$@"; do printf -v "$name" '%s' ''; done
  trap end_x_session EXIT
}
end_x_session() {
  local name
  for name in "${session_pid_variables[@]}" wm_pid xvfb_pid; do
    [ -n "${!name:-}" ] && kill "${!name}" 2>/dev/null
  done
  rm -rf "$work"
}
