#!/bin/sh
# Builds a private MIME database from the package's type definition and
# checks that puzzle files get their type, comment and icon.
set -eu
xml=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/mime/packages"
cp "$xml" "$root/mime/packages/gridvane.xml"
XDG_DATA_HOME=$root update-mime-database "$root/mime"

fail() { echo "FAIL: $*" >&2; exit 1; }
grep -q '^50:application/x-gridvane-puzzle:\*\.sud$' "$root/mime/globs2" \
  || fail "no glob *.sud for application/x-gridvane-puzzle in globs2"
grep -q '^application/x-gridvane-puzzle:application-x-gridvane-puzzle$' "$root/mime/icons" \
  || fail "no icon for application/x-gridvane-puzzle"
grep -q '^application/x-gridvane-puzzle text/plain$' "$root/mime/subclasses" \
  || fail "application/x-gridvane-puzzle is not a kind of text/plain"
grep -q '<comment>Sudoku puzzle</comment>' "$root/mime/application/x-gridvane-puzzle.xml" \
  || fail "no English comment"
echo "MIME type of puzzle files: ok"
