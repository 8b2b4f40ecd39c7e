#!/usr/bin/env bash
# A monkey at the desktop program: random clicks, drags, wheel turns and key presses from a
# seeded generator for a bounded time, on a private X server, with drives that hold odd names,
# links, special files and a tree large enough to be caught mid-survey. Whenever the program
# ends (the monkey found Exit, say) its status must be 0 and its log free of sanitizer reports;
# it is then started again. At the end it is asked to exit, and must.
# Usage: gui_monkey.sh PROGRAM WINDOW_MANAGER(none|openbox)
# SIZORAMA_MONKEY_SEED replays a run (every run prints its seed); SIZORAMA_MONKEY_SECONDS sets
# the time (30 by default).
set -uo pipefail
source "$(dirname "$0")/../support/x_server.sh"
program=$1
manager=$2
seconds=${SIZORAMA_MONKEY_SECONDS:-30}
seed=${SIZORAMA_MONKEY_SEED:-$(( $(date +%s%N) % 32768 ))}
work=$(mktemp -d)
xvfb_pid= wm_pid= program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  chmod -R u+rwx "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL (seed $seed, replay with SIZORAMA_MONKEY_SEED=$seed): $*" >&2
  [ -n "$program_pid" ] && import -window root "$work/screen.png" 2>/dev/null &&
    cp "$work/screen.png" "${TMPDIR:-/tmp}/sizorama-monkey-$seed.png" &&
    echo "the screen: ${TMPDIR:-/tmp}/sizorama-monkey-$seed.png" >&2
  exit 1
}
require_tools Xvfb xdotool xdpyinfo xprop
[ "$manager" = none ] || require_tools "$manager"
echo "seed $seed, $seconds seconds, window manager $manager"
RANDOM=$seed

# The drives: odd names and special files on D, a tree that takes a while on E.
odd="$work/odd"
mkdir -p "$odd/$(printf 'line\nbreak')" "$odd/$(printf 'bad \xff\xfe')" "$odd/$(printf 'esc \033[31m')" \
  "$odd/$(printf 'x%.0s' $(seq 255))"
for folder in "$odd"/*; do truncate -s $((RANDOM * 37)) "$folder/$(printf 'tab\there')"; done
ln -s .. "$odd/up"; ln -s loop "$odd/loop"; mkfifo "$odd/fifo"
big="$work/big"
for f in $(seq 40); do
  mkdir -p "$big/$f"
  (cd "$big/$f" && seq 500 | xargs touch)
done
# A stand-in for the desktop's opener (the About box's link): records nothing, opens nothing.
mkdir -p "$work/bin" "$work/home"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

start_xvfb
start_window_manager "$manager"
# One desktop: the wheel on the desktop would otherwise move the program out of sight for long.
[ "$manager" = none ] || xdotool set_num_desktops 1

runs=0
# Most runs start with a survey of a drive named on the command line, so that many events come
# while a walk goes on.
targets=("" D: E: "$odd" "$big")
start_program() {
  runs=$((runs + 1))
  log="$work/program-$runs.log"
  local target=${targets[RANDOM % ${#targets[@]}]}
  (cd "$work/home" && HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" PATH="$work/bin:$PATH" \
    SIZORAMA_DRIVES="D=$odd,fixed;E=$big,removable" exec "$program" ${target:+"$target"}) >"$log" 2>&1 &
  program_pid=$!
  timeout 20 xdotool search --sync --onlyvisible --name '^Sizorama$' >/dev/null ||
    fail "run $runs (target \"$target\"): the main window did not appear: $(cat "$log")"
}

# Waits for the ended program and checks how it ended.
check_ended() {
  wait "$program_pid"
  local status=$?
  program_pid=
  if grep -qE "Sanitizer|runtime error" "$log"; then
    fail "run $runs: a sanitizer report: $(cat "$log")"
  fi
  [ "$status" -eq 0 ] || fail "run $runs ended with status $status: $(cat "$log")"
}

# The keys that end the program are rare, so that most of the time goes to the program at work.
keys=(alt+s alt+g alt+d alt+m alt+l alt+a Escape Return Tab shift+Tab space Up Down Left Right
      Home End Prior Next a s d 1 5 F1 F4 F10 alt+space ctrl+c ctrl+v BackSpace Delete)
ending_keys=(alt+x alt+F4)
batch=4  # actions per xdotool run: starting it costs more than an action
# Where the drive chooser has its drop button, the first line of its dropped list and its Scan
# button, from its top left corner: random clicks alone seldom hit them in this order.
chooser_drop=(135 61) chooser_first_line=(77 82) chooser_line_step=14 chooser_scan=(229 55)

# A few random actions in one xdotool run, mostly on one of the visible windows (the program's
# own come and go).
random_actions() {
  local X=0 Y=0 WIDTH=1024 HEIGHT=768 windows actions=() x y i
  mapfile -t windows < <(xdotool search --onlyvisible --name '.' 2>/dev/null)
  if ((${#windows[@]} > 0 && RANDOM % 10 < 8)); then
    eval "$(xdotool getwindowgeometry --shell "${windows[RANDOM % ${#windows[@]}]}" 2>/dev/null)"
  fi
  local chooser
  chooser=$(xdotool search --onlyvisible --name '^Choose drive$' 2>/dev/null | head -n1)
  if [ -n "$chooser" ] && ((RANDOM % 4 == 0)); then
    eval "$(xdotool getwindowgeometry --shell "$chooser" 2>/dev/null)"
    xdotool mousemove $((X + chooser_drop[0])) $((Y + chooser_drop[1])) click --delay 1 1 \
      mousemove $((X + chooser_first_line[0])) $((Y + chooser_first_line[1] + RANDOM % 2 * chooser_line_step)) \
      click --delay 1 1 mousemove $((X + chooser_scan[0])) $((Y + chooser_scan[1])) click --delay 1 1 \
      >/dev/null 2>&1
    return
  fi
  for ((i = 0; i < batch; ++i)); do
    x=$((X + RANDOM % (WIDTH > 0 ? WIDTH : 1))) y=$((Y + RANDOM % (HEIGHT > 0 ? HEIGHT : 1)))
    case $((RANDOM % 10)) in
      0|1|2|3) actions+=(mousemove "$x" "$y" click --delay 1 1) ;;
      4) actions+=(mousemove "$x" "$y" click --repeat 2 --delay 40 1) ;;
      5) actions+=(mousemove "$x" "$y" click --delay 1 $((RANDOM % 2 ? 3 : 4 + RANDOM % 2))) ;;
      6) actions+=(mousemove "$x" "$y" mousedown 1 mousemove $((x + RANDOM % 200 - 100))
                   $((y + RANDOM % 200 - 100)) mouseup 1) ;;
      *) if ((RANDOM % 100 == 0)); then
           actions+=(key --delay 1 "${ending_keys[RANDOM % ${#ending_keys[@]}]}")
         else
           actions+=(key --delay 1 "${keys[RANDOM % ${#keys[@]}]}")
         fi ;;
    esac
  done
  xdotool "${actions[@]}" >/dev/null 2>&1
}

start_program
events=0
deadline=$((SECONDS + seconds))
while ((SECONDS < deadline)); do
  if ! running "$program_pid"; then
    check_ended
    start_program
  fi
  random_actions
  events=$((events + batch))
done

# Asked to exit: open windows are closed first (Escape, or Return for the About box, which
# Escape leaves open), then Exit is pressed. When keys do not reach it, the monkey may have left
# the focus elsewhere (on the desktop, say): the main window is given it, and that is said.
focus_note=
for attempt in 1 2 3 4 5; do
  running "$program_pid" || break
  if ((attempt == 3)); then
    focus_note="NOTE: the keys did not reach the program; the focus was on window $(xdotool getwindowfocus 2>/dev/null)"
    xdotool search --name '^Sizorama$' windowfocus >/dev/null 2>&1
    xdotool search --name '^Sizorama$' windowactivate >/dev/null 2>&1
  fi
  xdotool key Escape Return Escape alt+x >/dev/null 2>&1
  wait_until_ended "$program_pid" 2 && break
done
if running "$program_pid"; then
  fail "the program did not end when asked to exit; the focus is on window" \
    "$(xdotool getwindowfocus 2>/dev/null) \"$(xdotool getwindowfocus getwindowname 2>/dev/null)\"," \
    "the visible windows are: $(xdotool search --onlyvisible --name '.' getwindowname %@ 2>/dev/null | tr '\n' ',')"
fi
[ -n "$focus_note" ] && echo "$focus_note"
check_ended
echo "PASS: $events events, $runs runs of the program"
