#!/usr/bin/env bash
# The programs build alone, as a packager builds them: `make release` with GoogleTest and Google
# Benchmark not even looked for, into a folder of this build tree. Every program is there, no test
# or benchmark is, and each answers --version.
# Usage: programs_alone.sh SOURCE_DIR BUILD_DIR WERROR(ON|OFF)
set -uo pipefail
source_dir=$1
build=$2
werror=$([ "$3" = ON ] && echo 1 || echo 0)
alone="$build/programs-alone"
fail() { echo "FAIL: $*"; exit 1; }

# This runs under ctest, perhaps under `make test`: the outer make's flags are not for this one.
unset MAKEFLAGS MFLAGS MAKELEVEL
make -C "$source_dir" release RELEASE_DIR="$alone" WERROR="$werror" JOBS="$(nproc)" \
  >"$build/programs-alone.log" 2>&1 || fail "make release: $(tail -n 30 "$build/programs-alone.log")"

! grep -qE '^(GTEST_INCLUDE_DIR|GTest_DIR|benchmark_DIR):[A-Z]+=/' "$alone/CMakeCache.txt" ||
  fail "the build alone found GoogleTest or Google Benchmark"
for program in app/sizorama report/sizorama-report; do
  [ -x "$alone/$program" ] || fail "$program was not built"
  (cd / && env -u DISPLAY "$alone/$program" --version) >/dev/null || fail "$program --version"
done
found=$(find "$alone/tests" "$alone/bench" -type f -perm -u+x 2>/dev/null | head -n 3)
[ -z "$found" ] || fail "tests or benchmarks were built: $found"
echo PASS
