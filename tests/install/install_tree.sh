#!/usr/bin/env bash
# `cmake --install` puts every file below DESTDIR and the chosen prefix, nothing elsewhere, and
# the installed report tool runs from any folder.
# Usage: install_tree.sh BUILD_DIR
set -uo pipefail
build=$1
source "$(dirname "$0")/install_layout.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix=/opt/sizorama-test
DESTDIR="$work/stage" cmake --install "$build" --prefix "$prefix" >"$work/log" 2>&1 ||
  fail "cmake --install: $(cat "$work/log")"
[ -d "$work/stage$prefix" ] || fail "nothing below DESTDIR$prefix"
(cd "$work/stage" && find . -mindepth 1 -not -type d | sed "s|^\./${prefix#/}/||; s|^\./|/|" | sort) >"$work/found"
expected_files $(program_names "$build") | sort >"$work/expected"
diff -u "$work/expected" "$work/found" || fail "the installed files differ from the expected ones (- expected, + found)"

version=$(cd / && "$work/stage$prefix/bin/sizorama-report" --version) || fail "installed sizorama-report --version"
[[ $version == "sizorama-report "* ]] || fail "unexpected version line: $version"
survey_fixture "$work/stage$prefix/bin/sizorama-report" "$work/tree" || exit 1
echo PASS
