#!/usr/bin/env bash
# sizorama-report-mpi when its run is cut short: Ctrl+C to mpirun, to the launcher of --launch and
# to one rank only, SIGUSR1 to mpirun, a rank killed, a rank that hangs. Each run is caught while
# its ranks walk (they are frozen with SIGSTOP while one still holds a folder of the tree open),
# so no case depends on timing.
#
# Usage: stops_and_failures.sh REPORT_MPI [TREE_MAKER]
#   TREE_MAKER: the benchmark's tree generator, for a tree large enough that runs are caught at
#   the first try; without it the tree is made here, smaller.
set -uo pipefail
source "$(dirname "$0")/mpi_run.sh"
source "$(dirname "$0")/../support/processes.sh"
report_mpi=$1 tree_maker=${2:-}
ranks=4

work=$(mktemp -d)
run_pid="" mpirun_pid=""
trap 'for pid in $run_pid $mpirun_pid; do kill -KILL "$pid" 2>/dev/null; done; rm -rf "$work"' EXIT
tree="$work/tree"
if [ -x "$tree_maker" ]; then
  total_files=150000
  "$tree_maker" "$tree" "$total_files" 7 >/dev/null || { echo "FAIL: $tree_maker"; exit 1; }
else
  total_files=40000
  for d in $(seq 1 400); do
    mkdir -p "$tree/d$((d % 20))/e$d"
    (cd "$tree/d$((d % 20))/e$d" && touch $(seq -f 'f%g' 1 100))
  done
fi

# The ranks are mpirun's children (Open MPI starts them itself on this machine).
rank_pids() { cat "/proc/$mpirun_pid/task/$mpirun_pid/children" 2>/dev/null; }
holds_tree_folder() {
  local pid
  for pid in $(rank_pids); do
    [ -n "$(find "/proc/$pid/fd" -lname "$tree/*" -print -quit 2>/dev/null)" ] && return 0
  done
  return 1
}

# Starts a run and leaves it frozen in the middle of its walk; answers 1 when the walk ended
# before it could be caught. The run is started in a process group of its own, as a shell with
# job control starts a command: run_pid is that group's, mpirun's own or, with LAUNCH set, that of
# `sizorama-report-mpi --launch` running mpirun. With TERMINAL set the command runs on a terminal
# of its own instead (script(1), `stty tostop`, its output to the terminal, written to $work/out),
# typed_ctrl_c types Ctrl+C there, and run_pid is script's, which ends with the command's status.
launch="" terminal=""
start_frozen() {
  local line=(mpirun --oversubscribe -n "$ranks" "$report_mpi" --json "$@" "$tree")
  [ -n "$launch" ] && line=("$report_mpi" --launch "${line[@]}")
  if [ -n "$terminal" ]; then
    rm -f "$work/keys" "$work/shell.pid"
    mkfifo "$work/keys"
    # Job control, so that the command is not started with Ctrl+C ignored, as a script's
    # background commands are.
    set -m
    script -qefc "stty tostop; echo \$\$ >$(printf %q "$work/shell.pid"); exec $(printf '%q ' "${line[@]}")" /dev/null \
      <"$work/keys" >"$work/out" 2>&1 &
    run_pid=$!
    set +m
    exec 7>"$work/keys"
    local deadline=$((SECONDS + 60)) shell_pid=""
    until [ -n "$shell_pid" ]; do
      [ "$SECONDS" -lt "$deadline" ] || { echo "FAIL: the command did not start on its terminal"; exit 1; }
      shell_pid=$(cat "$work/shell.pid" 2>/dev/null)
    done
    mpirun_pid=$shell_pid  # the shell execs the command line
  else
    set -m
    "${line[@]}" >"$work/out" 2>"$work/err" &
    run_pid=$!
    set +m
    mpirun_pid=$run_pid
  fi
  if [ -n "$launch" ]; then
    local launcher=$mpirun_pid
    mpirun_pid=""
    while [ -z "$mpirun_pid" ] && kill -0 "$launcher" 2>/dev/null; do
      mpirun_pid=$(tr -d " " <"/proc/$launcher/task/$launcher/children" 2>/dev/null)
    done
  fi
  local pids
  while kill -0 "$mpirun_pid" 2>/dev/null; do
    pids=$(rank_pids)
    if [ "$(echo $pids | wc -w)" -eq "$ranks" ] && holds_tree_folder; then
      kill -STOP $pids
      holds_tree_folder && return 0
      kill -CONT $pids
      break
    fi
  done
  finish
  return 1
}
typed_ctrl_c() { printf '\003' >&7; }
frozen_run() {
  for _ in $(seq 1 20); do start_frozen "$@" && return 0; done
  echo "FAIL: no run could be caught while it walked"
  exit 1
}
ranks_ended() {
  local pid
  for pid in $(rank_pids); do ! running "$pid" || return 1; done
}
# Waits for the run to end and takes its status. A run that has not ended within the limit fails
# the test with its processes shown, not at the test's own time limit. With MPIRUN_MAY_HANG set
# (Ctrl+C straight to mpirun) an mpirun that hangs in its own ending after its abort, its ranks all
# ended, is killed and said (Open MPI's fault, not the survey's; see docs/scaling.md).
run_limit=120 mpirun_end_limit=20
finish() {
  local deadline=$((SECONDS + run_limit)) ranks_done_at="" killed=""
  while running "$run_pid"; do
    if [ -n "${MPIRUN_MAY_HANG:-}" ] && [ -z "$killed" ] && ranks_ended; then
      ranks_done_at=${ranks_done_at:-$SECONDS}
      if [ $((SECONDS - ranks_done_at)) -ge "$mpirun_end_limit" ]; then
        echo "note: mpirun hung in its own ending, its ranks all ended; killed"
        kill -KILL "$mpirun_pid"
        killed=yes
      fi
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "FAIL: the run did not end within $run_limit s"
      ps -eo pid,ppid,pgid,stat,wchan:20,args --forest | grep -E "mpirun|sizorama|script" | grep -v grep
      exit 1
    fi
    sleep 0.05
  done
  wait "$run_pid"
  status=$?
  run_pid="" mpirun_pid=""
  if [ -n "$terminal" ]; then exec 7>&-; fi
}
# Waits until every one of the frozen ranks PIDS... holds SIGUSR1 pending, as mpirun forwards it.
usr1_pending() {
  local pid mask
  for pid in "$@"; do
    mask=$(awk '/^ShdPnd:/ {print $2}' "/proc/$pid/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (( (16#$mask & (1 << (10 - 1))) != 0 )) || return 1
  done
}
wait_for_usr1() {
  local deadline=$((SECONDS + 60))
  until usr1_pending "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "FAIL: mpirun passed SIGUSR1 to no rank within 60 s"; exit 1; }
  done
}
partial_survey_printed() {
  local files
  files=$(awk -F'[:,]' '/"fileCount"/ {print $2 + 0}' "$work/out")
  grep -q '"complete": false' "$work/out" && [ -n "$files" ] && [ "$files" -lt "$total_files" ]
}

failed=0
check() {  # NAME CONDITION...
  local name=$1
  shift
  if "$@"; then echo "$name: ok ($SECONDS s)"; else echo "FAIL: $name"; cat "$work/err"; head -c 600 "$work/out"; failed=1; fi
}

# Ctrl+C to mpirun, typed on its terminal, to its process group or to its pid (the ranks are not
# in mpirun's group, so a terminal's Ctrl+C reaches mpirun alone): it wakes the ranks and passes
# them SIGTERM (Open MPI's way); they stop and rank 0 prints the survey so far. mpirun itself
# reports an interrupted job with status 1, whatever the ranks answer. The ranks run on between
# mpirun's wake-up and its SIGTERM, and may end the walk in between, so only what holds either
# way is checked here; the cases below send the ranks' signals themselves.
has_terminal=""
command -v script >/dev/null && has_terminal=yes
[ -n "$has_terminal" ] || echo "left out: Ctrl+C typed on a terminal (script(1) is not installed)"
for target in ${has_terminal:+terminal} group pid; do
  [ "$target" = terminal ] && terminal=yes
  frozen_run
  case $target in
    terminal) typed_ctrl_c; name="Ctrl+C typed on mpirun's terminal" ;;
    group) kill -INT -- "-$run_pid"; name="Ctrl+C to mpirun's process group" ;;
    pid) kill -INT "$mpirun_pid"; name="SIGINT to mpirun's pid" ;;
  esac
  MPIRUN_MAY_HANG=yes finish
  terminal=""
  check "$name ends the run, the report printed" grep -q '"complete": ' "$work/out"
  check "$name fails the run" test "$status" -ne 0
  if ! grep -q '"complete": true' "$work/out"; then
    check "$name prints the partial survey" partial_survey_printed
  fi
done

# Ctrl+C under --launch, typed on a terminal, to the launcher's process group or to the launcher
# alone, and SIGUSR1 to mpirun: mpirun passes SIGUSR1 to every rank, which stop; the partial
# survey, status 130. The ranks are let go once they all hold the signal.
for target in ${has_terminal:+terminal} "launcher's group" launcher "SIGUSR1 to mpirun"; do
  if [ "$target" = "SIGUSR1 to mpirun" ]; then launch=""; else launch=yes; fi
  [ "$target" = terminal ] && terminal=yes
  frozen_run
  pids=$(rank_pids)
  case $target in
    terminal) typed_ctrl_c; name="Ctrl+C typed on the launcher's terminal" ;;
    "launcher's group") kill -INT -- "-$run_pid"; name="Ctrl+C to the launcher's process group" ;;
    launcher) kill -INT "$run_pid"; name="SIGINT to the launcher's pid" ;;
    *) kill -USR1 "$mpirun_pid"; name="SIGUSR1 to mpirun" ;;
  esac
  wait_for_usr1 $pids
  kill -CONT $pids
  finish
  terminal=""
  check "$name prints the partial survey" partial_survey_printed
  check "$name ends with status 130" test "$status" -eq 130
done
launch=""

# Ctrl+C, or mpirun's SIGTERM, that reaches one rank only stops them all: the partial survey,
# status 130.
for signal in INT TERM; do
  for target in first last; do
    frozen_run
    pids=$(rank_pids)
    if [ "$target" = first ]; then victim=${pids%% *}; else victim=$(echo $pids | awk '{print $NF}'); fi
    kill -"$signal" "$victim"
    kill -CONT $pids
    finish
    check "SIG$signal to the $target rank prints the partial survey" partial_survey_printed
    check "SIG$signal to the $target rank ends with status 130" test "$status" -eq 130
  done
done

# A rank killed: the run fails, it does not hang (the test's time limit would catch a hang).
frozen_run
pids=$(rank_pids)
victim=$(echo $pids | awk '{print $NF}')
kill -KILL "$victim"
kill -CONT $pids
finish
check "a killed rank fails the run" test "$status" -ne 0
check "a killed rank prints no survey" test ! -s "$work/out"

# A rank that hangs (stays stopped): the others give up on it after the rank timeout and end
# the run, saying why.
frozen_run --rank-timeout 2
pids=$(rank_pids)
victim=$(echo $pids | awk '{print $NF}')
for pid in $pids; do [ "$pid" != "$victim" ] && kill -CONT "$pid"; done
finish
check "a hanging rank fails the run" test "$status" -ne 0
check "a hanging rank is named" grep -q "the run failed" "$work/err"

[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
