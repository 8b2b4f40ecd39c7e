#!/usr/bin/env bash
# With no font that fontconfig can find (an empty configuration), the program says which fonts
# are missing in one line on standard error and ends with a non-zero status, at once.
# Usage: no_fonts.sh PROGRAM
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$work/fonts.conf"
output=$(FONTCONFIG_FILE="$work/fonts.conf" XDG_CACHE_HOME="$work/cache" SIZORAMA_DISPLAY=headless \
         timeout 20 "$program" 2>&1 >/dev/null)
status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || { echo "FAIL: status $status, expected a failure"; exit 1; }
[ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || { echo "FAIL: not one line: $output"; exit 1; }
case "$output" in
  *"no usable font"*"DejaVu Sans"*) ;;
  *) echo "FAIL: unclear message: $output"; exit 1 ;;
esac
echo PASS
