#!/usr/bin/env bash
# Every option a program's --help lists is described in its manual page, so the pages keep up as
# options are added; every program has a page. A program whose --help does not answer (yet) is
# left out; the test is skipped when none answers.
# Usage: check_manual_options.sh PROGRAMS_FILE MANUAL_DIR
#   PROGRAMS_FILE holds "name path" lines; MANUAL_DIR holds name.1 for each.
set -uo pipefail
programs=$1 manuals=$2
command -v man >/dev/null || { echo "SKIP: man is not installed"; exit 77; }
failed=0 checked=0
while read -r name program; do
  page="$manuals/$name.1"
  [ -f "$page" ] || { echo "FAIL: $name has no manual page $page"; failed=1; continue; }
  # No display, so a program without a --help of its own cannot open a window instead.
  usage=$(env -u DISPLAY -u SIZORAMA_DISPLAY "$program" --help 2>/dev/null </dev/null) || {
    echo "left out: $name --help does not answer"; continue; }
  manual=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l -Tutf8 -P cat "$page" 2>/dev/null | sed 's/.\x08//g')
  # Options are the words of the usage text that begin with a dash: -x, --long-name.
  options=$(printf '%s\n' "$usage" | grep -oE '(^|[][ ,|(])--?[A-Za-z][A-Za-z0-9-]*' | sed 's/^[][ ,|(]//' | sort -u)
  [ -n "$options" ] || { echo "FAIL: no options in $name --help"; failed=1; continue; }
  missing=()
  for option in $options; do
    # A here-string, not a pipe: grep -q stops at the first match, and the writer of a pipe would
    # then fail on the closed pipe, which pipefail takes for a missing option.
    grep -qE -- "(^|[^A-Za-z0-9-])${option}([^A-Za-z0-9-]|$)" <<<"$manual" || missing+=("$option")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: $page does not describe: ${missing[*]}"
    failed=1
  else
    echo "$name: $(printf '%s ' $options)"
  fi
  checked=$((checked + 1))
done <"$programs"
[ "$failed" -ne 0 ] && exit 1
[ "$checked" -eq 0 ] && { echo "SKIP: no program answered --help"; exit 77; }
echo PASS
