#!/usr/bin/env bash
# Checks the naming rule of CONTRIBUTING.md: clang-tidy's identifier-naming
# check, configured in .clang-tidy, on every source of src/, tests/, bench/
# and fuzz/ as CMake compiles it; a header is checked through the sources
# that include it. The compile commands come from build folders of their own
# that are only configured, never built (build-names, and build-names-fuzz
# with clang for the fuzzers). Prints every name that breaks the rule and
# fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# Configured on every run: the compile commands must list the sources of today's tree, or a
# source removed since fails the check and a new one goes unchecked.
configure() { # configure FOLDER CMAKE-OPTIONS...
  local folder=$1
  shift
  cmake -S . -B "$folder" -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" >/dev/null
}
configure build-names -DGRIDVANE_DEVELOPER=ON
CXX=clang++ configure build-names-fuzz -DGRIDVANE_FUZZ=ON

# Each source once, relative to the root, that matches PATTERN (an extended
# regular expression). CMake writes every entry's "file" on a line of its own.
sources() { # sources FOLDER PATTERN
  sed -n 's|^ *"file": "'"$root"'/\(.*\)",\{0,1\}$|\1|p' "$1/compile_commands.json" | { grep -E "^($2)" || true; } | sort -u
}

command -v clang-tidy-14 >/dev/null || { echo "check-names.sh: clang-tidy-14 is missing (scripts/setup.sh installs it)" >&2; exit 2; }
found=$(mktemp)
output=$(mktemp)
trap 'rm -f "$found" "$output"' EXIT
failed=0
check() { # check FOLDER PATTERN
  local list
  list=$(sources "$1" "$2")
  [ -n "$list" ] || { echo "check-names.sh: $1 compiles no source of $2" >&2; exit 2; }
  # clang-tidy fails on a finding as on a source it cannot read, so a
  # failure without a finding is the script's own.
  xargs -P "$(nproc)" -n 1 clang-tidy-14 -p "$1" --quiet \
    --header-filter="^$root/(src|tests|bench|fuzz)/" <<<"$list" >"$output" 2>/dev/null || failed=1
  grep -E '(warning|error):' "$output" >>"$found" || true
}
check build-names '(src|tests|bench)/'
check build-names-fuzz 'fuzz/'

if [ "$failed" -ne 0 ] && [ ! -s "$found" ]; then
  echo "check-names.sh: clang-tidy failed without a finding" >&2
  exit 2
fi
if [ -s "$found" ]; then
  sort -u "$found" | sed "s|^$root/||"
  echo "check-names.sh: names that break the rule of CONTRIBUTING.md (Names)" >&2
  exit 1
fi
echo "check-names.sh: every name follows the rule"
