#!/usr/bin/env bash
# How much generate --technique costs for each technique: a timed run of
#   gridvane-cli generate --technique NAME --count COUNT --seed SEED --jobs 1
# per technique of `generate --technique list`, whole process. The attempts
# come from one run without a technique over the whole attempt budget:
# attempt k makes the same puzzle whatever the request, so the attempts a
# technique needed are those up to its COUNT-th puzzle there. Prints a
# Markdown table: the puzzles found, the attempts per puzzle and the seconds
# per puzzle (or the budget's attempts and seconds when none was found).
#
#   bench/generate-by-technique.sh [COUNT [SEED]]    default: 10 puzzles, seed 1
#
# CLI names the program, default build/gridvane-cli.
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-10}
seed=${2:-1}
cli=${CLI:-build/gridvane-cli}
budget=$((10000 + 2000 * count))
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT

# The hardest technique of every attempt of the budget, in attempt order.
"$cli" generate --count "$budget" --seed "$seed" | cut -f1 | "$cli" rate --lines | cut -f4 > "$temp/hardest"

echo "| technique | found | attempts per puzzle | seconds per puzzle |"
echo "|---|---:|---:|---:|"
"$cli" generate --technique list | while IFS=$'\t' read -r identifier rating level name; do
  start=$(date +%s.%N)
  found=$("$cli" generate --technique "$identifier" --count "$count" --seed "$seed" --jobs 1 2>/dev/null | wc -l || true)
  end=$(date +%s.%N)
  # The attempt of the last puzzle found, counted from 1; the whole budget
  # when fewer were found than asked for.
  attempts=$(awk -v name="$name" -v count="$count" -v budget="$budget" \
    '$0 == name && ++n == count { print NR; exit } END { if (n < count) print budget }' "$temp/hardest")
  awk -v name="$name" -v found="$found" -v attempts="$attempts" -v start="$start" -v end="$end" 'BEGIN {
    per = found > 0 ? found : 1
    printf "| %s | %d | %.0f | %.3f |\n", name, found, attempts / per, (end - start) / per
  }'
done
