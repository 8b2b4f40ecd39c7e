# The files an installation of Sizorama holds, below its prefix; sourced by the install tests.

# The names of the programs the build in folder $1 installs (its configure step lists them).
program_names() {
  cut -d' ' -f1 "$1/data/programs.txt"
}

# Usage: expected_files PROGRAM...   (prints one path a line; manual pages without .gz)
expected_files() {
  local program side
  for program in "$@"; do
    echo "bin/$program"
    echo "share/man/man1/$program.1"
  done
  echo share/applications/sizorama.desktop
  echo share/metainfo/org.example.sizorama.metainfo.xml
  for side in 16 22 24 32 48 64 128 256; do
    echo "share/icons/hicolor/${side}x${side}/apps/sizorama.png"
  done
  echo share/icons/hicolor/scalable/apps/sizorama.svg
  echo share/doc/sizorama/README.md
  echo share/doc/sizorama/NEWS
  echo share/doc/sizorama/LICENSE
}

# Surveys a small fixture tree with the report tool $1, from the root folder, and checks the
# counts: the installed program needs nothing of the build or source tree.
survey_fixture() {
  local report=$1 tree=$2 output
  mkdir -p "$tree/sub"
  head -c 100 /dev/zero >"$tree/small"
  head -c 5000 /dev/zero >"$tree/sub/larger"
  output=$(cd / && "$report" --json "$tree") || { echo "FAIL: $report --json $tree: status $?"; return 1; }
  grep -q '"fileCount": 2,' <<<"$output" && grep -q '"complete": true' <<<"$output" ||
    { echo "FAIL: unexpected survey of the fixture: $output"; return 1; }
}
