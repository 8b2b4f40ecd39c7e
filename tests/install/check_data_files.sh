#!/usr/bin/env bash
# The install data as a desktop and its tools read it: the desktop entry passes
# desktop-file-validate, the metainfo passes appstreamcli (without the network), and each manual
# page renders with man and groff without a single warning.
# Usage: check_data_files.sh DESKTOP_ENTRY METAINFO MANUAL_PAGE...
set -uo pipefail
desktop=$1 metainfo=$2
shift 2
for tool in desktop-file-validate appstreamcli man groff; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
failed=0
fail() { echo "FAIL: $*"; failed=1; }

output=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate $desktop"
[ -z "$output" ] || fail "desktop-file-validate says: $output"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate $metainfo"
for page in "$@"; do
  output=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings=w -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$output" ] || fail "man -l $page warns: $output"
  output=$(groff -ww -man -z "$page" 2>&1)
  [ -z "$output" ] || fail "groff -ww $page warns: $output"
done
[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
