#!/usr/bin/env bash
# Counts what a person could not follow in the forcing chains that
# `gridvane-cli explain` prints: every puzzle of the files given (the first 81
# characters of each line) is explained, and tests/analysis's chain_replay
# follows each branch link by link from the text alone. Prints the puzzles,
# forcing chain steps and branches, the branches with a link whose reason the
# text does not show before it, and the steps with a conclusion that no
# printed branch reaches; then the alternating chains and loops, those with a
# link that is not one and those with a conclusion they do not give. With
# FAULTS=1 each fault is printed too.
#
#   bench/followable-chains.sh FILE...     BUILD_DIR: the build, default build
#                                          CLI: the gridvane-cli that explains,
#                                            default the build's (another build's
#                                            to count what it prints)
#                                          JOBS: explanations at once, default 4
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
jobs=${JOBS:-4}
cli=${CLI:-$build/gridvane-cli}
replay="$build/chain_replay"
for tool in "$cli" "$replay"; do
  [ -x "$tool" ] || { echo "followable-chains.sh: $tool is missing; build first" >&2; exit 1; }
done
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT
# One explanation a file, the puzzle line first, to keep them apart when
# several run at once.
cut -c1-81 "$@" | grep -E '^[.0-9]{81}$' | awk '{ printf "%06d %s\n", NR, $0 }' |
  xargs -P "$jobs" -n 2 sh -c '{ echo "$2"; "$0" explain --line "$2" || true; } > "'"$temp"'/$1"' "$cli"
cat "$temp"/* | "$replay" ${FAULTS:+--faults}
