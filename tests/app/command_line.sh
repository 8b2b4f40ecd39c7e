#!/usr/bin/env bash
# The desktop program's command line: --help and --version print and end with 0 without a
# display; a bad command line or a target that names no drive or folder ends with 2 and one
# line on standard error; a good target goes on to start-up (here: no display, status 1).
# Usage: command_line.sh PROGRAM VERSION
set -uo pipefail
program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/folder"
touch "$work/file"
failures=0

# expect STATUS STDOUT-PATTERN STDERR-PATTERN -- ARGS...
expect() {
  local status=$1 outPattern=$2 errPattern=$3
  shift 4
  local out err code
  out=$(env -u DISPLAY SIZORAMA_DRIVES="D=$work/folder" timeout 20 "$program" "$@" 2>"$work/err")
  code=$?
  err=$(cat "$work/err")
  if [ "$code" -ne "$status" ] || [[ "$out" != $outPattern ]] || [[ "$err" != $errPattern ]]; then
    echo "FAIL: sizorama $*: status $code (expected $status)"
    echo "  stdout: $out"
    echo "  stderr: $err"
    failures=$((failures + 1))
  fi
}

expect 0 "Usage: sizorama [[]TARGET[]]*--version*" "" -- --help
expect 0 "Usage: sizorama*" "" -- -h
expect 0 "sizorama $version" "" -- --version
expect 0 "sizorama $version" "" -- /no/such/folder --version
expect 2 "" "sizorama: unknown option '--jsn' (see --help)" -- --jsn
expect 2 "" "sizorama: more than one target given (see --help)" -- d: e:
expect 2 "" "sizorama: '$work/file' is neither a drive nor a folder" -- "$work/file"
expect 2 "" "sizorama: '$work/none' is neither a drive nor a folder" -- "$work/none"
expect 2 "" "sizorama: no drive E: in the drive table" -- e:
# Accepted targets reach start-up, which ends for want of a display.
expect 1 "" "*display*" -- D:
expect 1 "" "*display*" -- "$work/folder"
expect 1 "" "*display*" -- -- "$work/folder"
expect 1 "" "*display*" --

[ "$failures" -eq 0 ] || exit 1
echo PASS
