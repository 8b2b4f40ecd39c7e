#!/usr/bin/env bash
# sizorama-report-mpi when its run is cut short: Ctrl+C to mpirun, Ctrl+C reaching one rank only,
# a rank killed, a rank that hangs. Each run is caught while its ranks walk (they are frozen with
# SIGSTOP while one still holds a folder of the tree open), so no case depends on timing.
#
# Usage: stops_and_failures.sh REPORT_MPI [TREE_MAKER]
#   TREE_MAKER: the benchmark's tree generator, for a tree large enough that runs are caught at
#   the first try; without it the tree is made here, smaller.
set -uo pipefail
source "$(dirname "$0")/mpi_run.sh"
report_mpi=$1 tree_maker=${2:-}
ranks=4

work=$(mktemp -d)
mpirun_pid=""
trap '[ -n "$mpirun_pid" ] && kill -KILL "$mpirun_pid" 2>/dev/null; rm -rf "$work"' EXIT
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
# before it could be caught.
start_frozen() {
  mpirun --oversubscribe -n "$ranks" "$report_mpi" --json "$@" "$tree" >"$work/out" 2>"$work/err" &
  mpirun_pid=$!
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
  wait "$mpirun_pid"
  mpirun_pid=""
  return 1
}
frozen_run() {
  for _ in $(seq 1 20); do start_frozen "$@" && return 0; done
  echo "FAIL: no run could be caught while it walked"
  exit 1
}
finish() {
  wait "$mpirun_pid"
  status=$?
  mpirun_pid=""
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

# Ctrl+C to mpirun: it wakes the ranks and passes them SIGTERM (Open MPI's way); they stop and
# rank 0 prints the survey so far. mpirun itself reports an interrupted job with status 1,
# whatever the ranks answer. The ranks run on between mpirun's wake-up and its SIGTERM, and may
# end the walk in between, so only what holds either way is checked here; the cases below
# send the ranks' signals themselves.
frozen_run
kill -INT "$mpirun_pid"
finish
check "Ctrl+C to mpirun ends the run, the report printed" grep -q '"complete": ' "$work/out"
check "Ctrl+C to mpirun fails the run" test "$status" -ne 0
if ! grep -q '"complete": true' "$work/out"; then
  check "Ctrl+C to mpirun prints the partial survey" partial_survey_printed
fi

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
