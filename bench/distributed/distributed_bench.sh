#!/usr/bin/env bash
# The survey shared out over MPI ranks against the single-process report tool, in the same run:
# the median wall time of each over several runs, and the speed-up, on the benchmark's tree and
# on an unbalanced tree (90% of its files below one folder), which only work stealing shares out
# evenly. The start-up and ending of a run, timed as a survey of an empty folder on as many ranks
# (mpirun's start, MPI's set-up and end in every rank), is shown beside them. Each rank's messages and
# bytes are taken from --traffic. Ranks are not bound to cores (--bind-to none): each rank reads
# ahead on threads of its own, which a rank bound to one core would crowd onto it.
#
# Usage: distributed_bench.sh BUILD_DIR TREE TREE_MAKER RUNS FILES
set -euo pipefail
build=$1 tree=$2 make_tree=$3 runs=$4 files=$5
report="$build/report/sizorama-report"
report_mpi="$build/distributed/sizorama-report-mpi"
[ -x "$report_mpi" ] || { echo "distributed: sizorama-report-mpi is not built (no MPI found)"; exit 0; }
if [ "$(id -u)" -eq 0 ]; then export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1; fi

# The unbalanced tree: one folder of 90% of the files, ten small ones beside it.
unbalanced="$tree-unbalanced"
if [ ! -f "$unbalanced.done" ]; then
  echo "Making the unbalanced tree in $unbalanced (once) ..." >&2
  rm -rf "$unbalanced"
  mkdir -p "$unbalanced"
  "$make_tree" "$unbalanced/heavy" $((files * 9 / 10)) 11 >/dev/null
  for i in $(seq 1 10); do "$make_tree" "$unbalanced/light$i" $((files / 100)) $((100 + i)) >/dev/null; done
  touch "$unbalanced.done"
fi

# median_seconds COMMAND...: the median wall time of RUNS runs, after one warm-up run.
median_seconds() {
  "$@" >/dev/null 2>&1 || true
  local times=()
  for _ in $(seq 1 "$runs"); do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}

empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT

for target in "$tree" "$unbalanced"; do
  echo "-- $(basename "$target"): median of $runs runs, warm"
  single=$(median_seconds "$report" --json "$target")
  printf '%-34s %7.3f s\n' "sizorama-report" "$single"
  for ranks in 1 2 4 8; do
    startup=$(median_seconds mpirun --oversubscribe --bind-to none -n "$ranks" "$report_mpi" --json "$empty")
    took=$(median_seconds mpirun --oversubscribe --bind-to none -n "$ranks" "$report_mpi" --json "$target")
    awk -v ranks="$ranks" -v single="$single" -v took="$took" -v startup="$startup" 'BEGIN {
      printf "%-34s %7.3f s  speed-up %5.2f  (start-up and end, an empty folder surveyed, %.3f s; without them %5.2f)\n",
        "sizorama-report-mpi, " ranks " ranks", took, single / took, startup, single / (took - startup) }'
  done
  echo "   traffic with 8 ranks:"
  mpirun --oversubscribe --bind-to none -n 8 "$report_mpi" --json --traffic "$target" 2>&1 >/dev/null | grep '^rank' | sort -n -k2 | sed 's/^/   /'
done
