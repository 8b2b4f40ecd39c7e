#!/usr/bin/env bash
# The Debian package, as `make package` makes it: its contents, its fields (runtime dependencies
# computed from the binaries, the version the programs show), lintian without errors, and the
# programs working from the package unpacked into a temporary root.
# Usage: package.sh BUILD_DIR
set -uo pipefail
build=$1
source "$(dirname "$0")/install_layout.sh"
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
debs=("$work"/out/sizorama_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one sizorama_*.deb, found: ${debs[*]}"
deb=${debs[0]}

# Contents: the installation below /usr, plus Debian's copyright and changelog; pages compressed.
dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sed 's|^\./usr/||; s|^\./|/|' | sort >"$work/found"
{ expected_files $(program_names "$build") | sed 's|^\(share/man/.*\)$|\1.gz|'
  echo share/doc/sizorama/copyright
  echo share/doc/sizorama/changelog.gz
} | sort >"$work/expected"
diff -u "$work/expected" "$work/found" || fail "the package's files differ from the expected ones (- expected, + found)"
# Every program has its manual page, so a program added later cannot come without one.
for program in $(grep '^bin/' "$work/found" | sed 's|^bin/||'); do
  grep -qx "share/man/man1/$program.1.gz" "$work/found" || fail "no manual page for $program"
done

[ "$(dpkg-deb -f "$deb" Package)" = sizorama ] || fail "package name $(dpkg-deb -f "$deb" Package)"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libx11-6 fonts-dejavu-core; do
  [[ ", $depends," == *", $library"[\ ,]* ]] || fail "Depends lacks $library: $depends"
done

lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1
status=$?
cat "$work/lintian.log"
[ "$status" -eq 0 ] || fail "lintian finds errors"

dpkg-deb -x "$deb" "$work/root"
# The unpacked programs are checked for what they do. In a sanitizer build the leak checker stays
# off for them: the MPI library keeps allocations of its own to the end, and leaks are the unit
# tests' business.
export LSAN_OPTIONS=detect_leaks=0
# Every program shows the package's version, the same way.
for program in "$work"/root/usr/bin/*; do
  name=$(basename "$program")
  version=$(cd / && env -u DISPLAY "$program" --version) || fail "unpacked $name --version"
  [ "$version" = "$name $(dpkg-deb -f "$deb" Version)" ] ||
    fail "$name says '$version', the package $(dpkg-deb -f "$deb" Version)"
done
report="$work/root/usr/bin/sizorama-report"
survey_fixture "$report" "$work/tree" || exit 1
echo PASS
