#!/usr/bin/env bash
# A program started without any X display says so in one line, names the report tool, and
# ends with status 1: with DISPLAY unset, and with DISPLAY naming a server that is not there.
# Usage: no_display.sh PROGRAM
set -uo pipefail
program=$1
check() {
  local output status
  output=$("$@" 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 1 ] || { echo "FAIL: status $status, expected 1 ($*)"; exit 1; }
  [ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || { echo "FAIL: not one line: $output"; exit 1; }
  case "$output" in
    *"no X display"*sizorama-report*) ;;
    *) echo "FAIL: unclear message: $output"; exit 1 ;;
  esac
}
check env -u DISPLAY -u SIZORAMA_DISPLAY "$program"
check env -u SIZORAMA_DISPLAY DISPLAY=:65000 "$program"
echo PASS
