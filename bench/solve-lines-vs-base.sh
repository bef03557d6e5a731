#!/usr/bin/env bash
# Times `gridvane-cli solve --lines --jobs 1` of this work tree against a
# build of an earlier commit, whole process, on the benchmark puzzle sets.
# Both are built in Release, this tree into build-release/ (or the folder
# that NEW_BUILD_DIR names), the base in a git worktree under a temporary
# folder. On every set the two outputs must be byte-identical; then the two
# programs run in turn, base and new pair by pair after one warm-up each, so
# that a drift of the machine's speed hits both alike. Prints per set the
# median wall time of each, the speed-up (base median / new median, and the
# median of the pairs' ratios) and the new build's rounds per second.
#
#   bench/solve-lines-vs-base.sh [BASE [RUNS]]    BASE: a commit, default 9dc1034
#                                                 RUNS: pairs per set, default 9
#
# The sets are the files named in SETS (default: the three of bench/data), in
# the folder GRIDVANE_BENCH_DATA names or bench/data.
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:-9dc1034}
runs=${2:-9}
data=${GRIDVANE_BENCH_DATA:-bench/data}
sets=${SETS:-"qqwing_expert_10k 17_clue_every100 forum_hardest_1106"}
new_build=${NEW_BUILD_DIR:-build-release}

base_commit=$(git rev-parse --verify "$base^{commit}")
temp=$(mktemp -d)
cleanup() {
  git worktree remove --force "$temp/base" 2>/dev/null || true
  rm -rf "$temp"
}
trap cleanup EXIT

build() { # source folder, build folder
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRIDVANE_DEVELOPER=OFF \
    -DGRIDVANE_TESTS=OFF -DGRIDVANE_BENCH=OFF > /dev/null
  cmake --build "$2" --target gridvane-cli > /dev/null
}

echo "== building this tree into $new_build and ${base_commit:0:12} in a temporary worktree"
build . "$new_build"
git worktree add --quiet --detach "$temp/base" "$base_commit"
build "$temp/base" "$temp/base/build"
new_cli=$new_build/gridvane-cli
base_cli=$temp/base/build/gridvane-cli

# The wall time of one run in microseconds; its output is thrown away. The
# shell's own clock starts no process of its own beside the run.
time_run() { # program, puzzle file
  local start end
  start=${EPOCHREALTIME//[.,]/}
  "$1" solve --lines --jobs 1 "$2" > /dev/null
  end=${EPOCHREALTIME//[.,]/}
  echo $((end - start))
}

median() { # numbers, one per line, on standard input
  sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf '\n%-22s %12s %12s %9s %12s %14s\n' "set" "base s" "new s" "speed-up" "pairs' med." "new rounds/s"
for set in $sets; do
  file=$data/$set.txt
  if [ ! -f "$file" ]; then
    echo "solve-lines-vs-base.sh: no file $file" >&2
    exit 2
  fi
  # Status 1 (a puzzle without solution) is an answer too; 2 is a failure.
  status=0
  "$base_cli" solve --lines --jobs 1 "$file" > "$temp/base.out" || status=$?
  [ "$status" -le 1 ] || { echo "solve-lines-vs-base.sh: the base build failed on $file" >&2; exit 2; }
  status=0
  "$new_cli" solve --lines --jobs 1 "$file" > "$temp/new.out" || status=$?
  [ "$status" -le 1 ] || { echo "solve-lines-vs-base.sh: this build failed on $file" >&2; exit 2; }
  if ! cmp -s "$temp/base.out" "$temp/new.out"; then
    echo "solve-lines-vs-base.sh: the outputs differ on $file" >&2
    exit 1
  fi
  rounds=$(awk -F'\t' '{ sum += $3 } END { print sum }' "$temp/new.out")

  : > "$temp/base.times"
  : > "$temp/new.times"
  : > "$temp/ratios"
  for ((run = 0; run < runs; ++run)); do
    b=$(time_run "$base_cli" "$file")
    n=$(time_run "$new_cli" "$file")
    echo "$b" >> "$temp/base.times"
    echo "$n" >> "$temp/new.times"
    awk -v b="$b" -v n="$n" 'BEGIN { print b / n }' >> "$temp/ratios"
  done
  base_median=$(median < "$temp/base.times")
  new_median=$(median < "$temp/new.times")
  ratio_median=$(median < "$temp/ratios")
  awk -v set="$set" -v b="$base_median" -v n="$new_median" -v r="$ratio_median" -v rounds="$rounds" \
    'BEGIN { printf "%-22s %12.3f %12.3f %8.2fx %11.2fx %13.1fM\n", set, b / 1e6, n / 1e6, b / n, r, rounds / (n / 1e6) / 1e6 }'
done
echo
echo "whole process, one thread; medians of $runs runs of each, taken in turn; outputs byte-identical"
