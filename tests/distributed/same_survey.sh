#!/usr/bin/env bash
# sizorama-report-mpi against sizorama-report on the same fixture trees: the JSON reports agree
# figure for figure for 1, 2, 4 and 8 ranks (all but the fields that name the run and the drive's
# free clusters, which other programs change between two runs).
#
# The fixtures: an unbalanced tree (most files below one folder), hard links whose names lie in
# folders that different ranks walk, folders that cannot be read, a hidden folder, an empty
# folder, a sparse file of 5 GiB and a link to a folder. Run as root, the tools run as an ordinary
# user, so that the unreadable folders stay unreadable.
#
# Usage: same_survey.sh REPORT REPORT_MPI
set -uo pipefail
source "$(dirname "$0")/mpi_run.sh"
report=$1 report_mpi=$2

work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
tree="$work/tree"

mkdir -p "$tree"
for d in $(seq 1 30); do
  for e in 1 2 3 4; do
    mkdir -p "$tree/big/d$d/e$e"
    for f in $(seq 1 12); do head -c $(((d * 131 + e * 17 + f * 977) % 70000)) /dev/zero >"$tree/big/d$d/e$e/f$f"; done
  done
done
for s in 1 2 3; do mkdir -p "$tree/small$s"; head -c $((s * 3000)) /dev/zero >"$tree/small$s/file"; done
ln "$tree/big/d1/e1/f1" "$tree/small1/link-of-f1"
ln "$tree/big/d1/e1/f1" "$tree/small2/another-link-of-f1"
ln "$tree/big/d30/e4/f12" "$tree/small3/link-of-f12"
: >"$tree/small1/empty-linked"
ln "$tree/small1/empty-linked" "$tree/big/d7/empty-link"
mkdir -p "$tree/locked/inner" "$tree/big/d9/locked-deep" "$tree/.hidden/deeper" "$tree/empty"
head -c 100 /dev/zero >"$tree/locked/inner/unseen"
head -c 200 /dev/zero >"$tree/big/d9/locked-deep/unseen"
head -c 300 /dev/zero >"$tree/.hidden/deeper/seen"
truncate -s 5G "$tree/sparse-5g"
ln -s "$tree/big" "$tree/link-to-big"
chmod -R a+rX "$tree"
chmod 000 "$tree/locked" "$tree/big/d9/locked-deep"

# Status 1 from both tools: folders could not be read, as du and find report it.
# Fields that name the run, and the free clusters, which other programs change between runs.
comparable() { grep -vE '^  "(target|root|freeClusters)":'; }
# The free clusters of the measured allocation's text too.
comparable_text() { grep -vE "Free Clusters"; }

failed=0
as_ordinary_user "$report" --json --cluster-sizes 512,4k,64k,1M "$tree" 2>/dev/null >"$work/single.json"
status=$?
[ "$status" -eq 1 ] || { echo "FAIL: sizorama-report: status $status"; exit 1; }
grep -q '"unreadableFolders": 2,' "$work/single.json" || { echo "FAIL: the fixture's locked folders were read"; failed=1; }
grep -q '"skippedLinks": 4,' "$work/single.json" || { echo "FAIL: the fixture's links were not met"; failed=1; }
comparable <"$work/single.json" >"$work/single.cmp"
for ranks in 1 2 4 8; do
  as_ordinary_user mpi_run "$ranks" "$report_mpi" --json --cluster-sizes 512,4k,64k,1M "$tree" \
    >"$work/mpi$ranks.json" 2>"$work/mpi$ranks.err"
  status=$?
  if [ "$status" -ne 1 ]; then
    echo "FAIL: $ranks ranks: status $status"; cat "$work/mpi$ranks.err"; failed=1; continue
  fi
  if ! comparable <"$work/mpi$ranks.json" | diff "$work/single.cmp" - >"$work/diff$ranks"; then
    echo "FAIL: $ranks ranks differ from sizorama-report:"; cat "$work/diff$ranks"
    echo "their messages:"; tail -n 20 "$work/mpi$ranks.err"; failed=1
  else
    echo "$ranks ranks: the same survey"
  fi
done

# The text report too, for one count of ranks.
as_ordinary_user "$report" --human "$tree" 2>/dev/null | comparable_text >"$work/single.txt"
as_ordinary_user mpi_run 4 "$report_mpi" --human "$tree" 2>"$work/mpi.txt.err" | comparable_text >"$work/mpi.txt"
diff "$work/single.txt" "$work/mpi.txt" || { echo "FAIL: the text reports differ; the run's messages:"; tail -n 20 "$work/mpi.txt.err"; failed=1; }

# The other forms and options of the report tool, for one count of ranks: CSV tables, names left
# out, the report written to a file, the chart picture.
for form in "--format csv --csv-table bins" "--format csv --csv-table power-of-two" "--format csv --csv-table units" \
            "--json --exclude f1* --exclude .hidden"; do
  as_ordinary_user "$report" $form "$tree" 2>/dev/null | comparable | comparable_text >"$work/single.form"
  as_ordinary_user mpi_run 4 "$report_mpi" $form "$tree" 2>"$work/mpi.form.err" | comparable | comparable_text >"$work/mpi.form"
  diff "$work/single.form" "$work/mpi.form" >/dev/null ||
    { echo "FAIL: $form differs; the run's messages:"; tail -n 20 "$work/mpi.form.err"; failed=1; }
done
chmod 777 "$work"
as_ordinary_user "$report" --json -o "$work/single.out.json" --png "$work/single.png" "$tree" 2>/dev/null
as_ordinary_user mpi_run 4 "$report_mpi" --json -o "$work/mpi.out.json" --png "$work/mpi.png" "$tree" 2>"$work/mpi.out.err"
diff <(comparable <"$work/single.out.json") <(comparable <"$work/mpi.out.json") >/dev/null ||
  { echo "FAIL: the reports written to files differ; the run's messages:"; tail -n 20 "$work/mpi.out.err"; failed=1; }
cmp -s "$work/single.png" "$work/mpi.png" || { echo "FAIL: the chart pictures differ"; failed=1; }

# Ranks on one host split its CPUs for their read-ahead: not bound to cores, each takes an
# even share of the CPUs this test may use (rounded, one at least).
cpus=$(nproc)
for ranks in 1 2 4 8; do
  want=$(awk -v c="$cpus" -v n="$ranks" 'BEGIN { s = int(c / n + 0.5); print (s < 1 ? 1 : s) }')
  mpi_run "$ranks" --bind-to none "$report_mpi" --json --traffic "$tree" 2>"$work/shares$ranks.err" >/dev/null
  status=$?
  shares=$(sed -n "s/^rank [0-9]*: .* its share of the host's CPUs \([0-9]*\)$/\1/p" "$work/shares$ranks.err" |
           sort -u | tr '\n' ' ')
  if [ "$shares" != "$want " ]; then
    echo "FAIL: $ranks ranks on $cpus CPUs took shares '$shares', not $want each (status $status); their messages:"
    tail -n 20 "$work/shares$ranks.err"
    failed=1
  fi
done

[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
