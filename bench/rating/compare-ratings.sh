#!/usr/bin/env bash
# Rates the banded sample of bench/data/rating/ with `gridvane-cli rate --lines --jobs 1`
# and, where they are given, with the other raters of the Sudoku Explainer scale, and prints
# per band how often each agrees with the recorded Sudoku Explainer 1.2.1 ratings and how
# long each takes per puzzle (whole process, one thread, median of paired runs): processor
# time (user + system, all of the process's threads), which a busy machine changes little,
# and wall time.
#
#   bench/rating/compare-ratings.sh [BAND...]        (bands: 1x 2x 3x-4x 5x-6x 7x-8x 9plus)
#
# Environment:
#   GRIDVANE_CLI   the program to measure (default: build/gridvane-cli of this tree)
#   RATING_BANDS   folder of band_*.txt (default: bench/data/rating of this tree)
#   LIMIT          rate only the first LIMIT puzzles of each band (default: all)
#   RUNS           timed runs of gridvane-cli and skfr per band (default: 3)
#   SE_RATER_CMD   a command that takes Sudoku Explainer's serate options (--format=%r
#                  --input=FILE), such as "java -cp SudokuExplainer.jar diuf.sudoku.test.serate"
#   SE_RATER_JAR   or the jar that holds serate; the command above is built from it
#   SE_LIMIT       puzzles of each band the SE rater rates, from the first (default: 10;
#                  0: all); it needs seconds to minutes a puzzle from 9.0 up
#   SE_RUNS        timed runs of the SE rater per band (default: 1)
#   SKFR           the skfr binary (a C++ rater of the same scale; prints ER/EP/ED)
#   KEEP_DIR       if set, each program's output per band is kept there
#   SLOWEST        if N > 0, gridvane-cli also rates each puzzle in a process of its own, and
#                  the N slowest are listed with their wall time; the time table gets each
#                  band's slowest puzzle and the count of puzzles over one second
#   QQWING         the qqwing binary: times `qqwing --solve --stats` on qqwing_expert_10k
#                  (QQWING_SET names another set) against gridvane-cli on the same puzzles
# Without peers the program is compared with the recorded ratings only. The band files are in
# a seeded random order, so the first puzzles of a band are a fair sample of it.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
cli=${GRIDVANE_CLI:-$root/build/gridvane-cli}
data=${RATING_BANDS:-$root/bench/data/rating}
limit=${LIMIT:-0}
runs=${RUNS:-3}
seLimit=${SE_LIMIT:-10}
seRuns=${SE_RUNS:-1}
skfr=${SKFR:-}
keep=${KEEP_DIR:-}
slowest=${SLOWEST:-0}
qqwing=${QQWING:-}
qqwingSet=${QQWING_SET:-$root/bench/data/qqwing_expert_10k.txt}

seCmd=()
if [ -n "${SE_RATER_CMD:-}" ]; then
  read -r -a seCmd <<<"$SE_RATER_CMD"
elif [ -n "${SE_RATER_JAR:-}" ]; then
  seCmd=(java -Xrs -Xmx1g -cp "$SE_RATER_JAR" diuf.sudoku.test.serate)
fi

[ -x "$cli" ] || { echo "compare-ratings.sh: no program at $cli (set GRIDVANE_CLI)" >&2; exit 2; }
[ -z "$skfr" ] || [ -x "$skfr" ] || { echo "compare-ratings.sh: SKFR=$skfr is not a program" >&2; exit 2; }
[ -z "$qqwing" ] || [ -x "$qqwing" ] || { echo "compare-ratings.sh: QQWING=$qqwing is not a program" >&2; exit 2; }
[ -z "$qqwing" ] || [ -f "$qqwingSet" ] || { echo "compare-ratings.sh: no $qqwingSet" >&2; exit 2; }
[ -z "$keep" ] || mkdir -p "$keep"

if [ $# -gt 0 ]; then
  bands=("$@")
else
  bands=(1x 2x 3x-4x 5x-6x 7x-8x 9plus)
fi
for band in "${bands[@]}"; do
  [ -f "$data/band_$band.txt" ] || { echo "compare-ratings.sh: no $data/band_$band.txt" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# timed TIMES OUT COMMAND...: runs the command with its output to OUT and appends its
# "wall cpu" times in microseconds to TIMES (printed with %.0f: awk's %d and print stop at
# 2^31 or six digits, and the SE rater needs hours on a band).
timed() {
  local times=$1 out=$2 t
  shift 2
  t=$( { TIMEFORMAT='%3R %3U %3S'; time "$@" >"$out" 2>/dev/null; } 2>&1) || {
    echo "compare-ratings.sh: $* failed" >&2
    exit 1
  }
  echo "$t" | awk '{ printf "%.0f %.0f\n", $1 * 1e6, ($2 + $3) * 1e6 }' >>"$times"
}

# Median of column COLUMN of a file of "wall cpu" lines.
median() { awk -v c="$2" '{ print $c }' "$1" | sort -n | awk '{ v[NR] = $1 } END { printf "%.0f\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Joins a file of `PUZZLE<TAB>RATING[<TAB>LEVEL]` with the reference and prints
# "rated same within level" counts; a puzzle missing from the output counts as a miss.
# With no level column the level is the one of the rating.
agreement() {
  awk -F'\t' '
    function tenths(r) { return int(r * 10 + 0.5) }
    function level(t) { return t <= 15 ? "easy" : t <= 25 ? "medium" : t <= 44 ? "hard" : t <= 64 ? "expert" : "extreme" }
    FNR == NR { ref[$1] = $2; next }
    ($1 in ref) && !($1 in seen) {
      seen[$1] = 1; n++
      a = tenths($2); b = tenths(ref[$1])
      if (a == b) same++
      if (a - b <= 1 && b - a <= 1) near++
      lv = (NF >= 3 && $3 != "") ? $3 : level(a)
      if (lv == level(b)) lvl++
    }
    END { printf "%d %d %d %d\n", n, same, near, lvl }' "$1" "$2"
}

pct() { awk -v a="$1" -v n="$2" 'BEGIN { if (n > 0) printf "%.1f %%", 100 * a / n; else printf "-" }'; }
perPuzzle() { awk -v us="$1" -v n="$2" 'BEGIN { if (n > 0) { ms = us / n / 1e3; printf(ms < 1 ? "%.3f ms" : ms < 100 ? "%.2f ms" : "%.0f ms", ms) } else printf "-" }'; }
both() { echo "$(perPuzzle "$1" "$3") ($(perPuzzle "$2" "$3"))"; }
ratio() { awk -v a="$1" -v b="$2" -v na="$3" -v nb="$4" 'BEGIN { if (a > 0 && b > 0 && na > 0 && nb > 0) { r = (a / na) / (b / nb); printf(r < 1 ? "%.2f ×" : "%.1f ×", r) } else printf "-" }'; }

agreeRows=()
timeRows=()
totals=(0 0 0 0 0 0 0 0 0 0 0 0 0)

for band in "${bands[@]}"; do
  dir=$work/$band
  mkdir -p "$dir/skfr"
  if [ "$limit" -gt 0 ]; then head -n "$limit" "$data/band_$band.txt"; else cat "$data/band_$band.txt"; fi >"$dir/ref.tsv"
  cut -f1 "$dir/ref.tsv" >"$dir/puzzles.txt"
  n=$(wc -l <"$dir/puzzles.txt")
  seN=0
  if [ ${#seCmd[@]} -gt 0 ]; then
    if [ "$seLimit" -gt 0 ]; then head -n "$seLimit" "$dir/puzzles.txt"; else cat "$dir/puzzles.txt"; fi >"$dir/se-puzzles.txt"
    seN=$(wc -l <"$dir/se-puzzles.txt")
  fi
  cp "$dir/puzzles.txt" "$dir/skfr/band.txt"

  : >"$dir/gv.times"
  : >"$dir/sk.times"
  : >"$dir/se.times"
  : >"$dir/gvse.times"
  rounds=$runs
  [ ${#seCmd[@]} -eq 0 ] || [ "$seRuns" -le "$rounds" ] || rounds=$seRuns
  for ((r = 1; r <= rounds; r++)); do
    if [ "$r" -le "$runs" ]; then
      timed "$dir/gv.times" "$dir/gridvane.tsv" "$cli" rate --lines --jobs 1 "$dir/puzzles.txt"
      if [ -n "$skfr" ]; then
        rm -f "$dir/skfr/band_rat.txt" "$dir/skfr/band_N_rat.txt"
        (cd "$dir/skfr" && timed "$dir/sk.times" /dev/null env OMP_NUM_THREADS=1 "$skfr" -iband) || exit 1
      fi
    fi
    if [ ${#seCmd[@]} -gt 0 ] && [ "$r" -le "$seRuns" ]; then
      timed "$dir/se.times" "$dir/se-ratings.txt" "${seCmd[@]}" --format=%r --input="$dir/se-puzzles.txt"
      timed "$dir/gvse.times" /dev/null "$cli" rate --lines --jobs 1 "$dir/se-puzzles.txt"
    fi
  done

  if [ "$slowest" -gt 0 ]; then
    # Whole process per puzzle, start included: what a user who rates one puzzle waits.
    while IFS= read -r puzzle; do
      printf '%s\n' "$puzzle" >"$dir/one.txt"
      t=$( { TIMEFORMAT='%3R'; time "$cli" rate --lines --jobs 1 "$dir/one.txt" >/dev/null 2>&1; } 2>&1) || {
        echo "compare-ratings.sh: $cli rate failed on $puzzle" >&2
        exit 1
      }
      printf '%s\t%s\t%s\n' "$t" "$band" "$puzzle" >>"$dir/each.tsv"
    done <"$dir/puzzles.txt"
    cat "$dir/each.tsv" >>"$work/each.tsv"
  fi

  read -r _ gvSame gvNear gvLevel < <(agreement "$dir/ref.tsv" "$dir/gridvane.tsv")
  row="| $band | $n | $(pct "$gvSame" "$n") | $(pct "$gvNear" "$n") | $(pct "$gvLevel" "$n")"
  totals[0]=$((totals[0] + n)) totals[1]=$((totals[1] + gvSame))
  totals[2]=$((totals[2] + gvNear)) totals[3]=$((totals[3] + gvLevel))
  [ -z "$keep" ] || cp "$dir/gridvane.tsv" "$keep/gridvane-$band.tsv"
  gvCpu=$(median "$dir/gv.times" 2) gvWall=$(median "$dir/gv.times" 1)
  trow="| $band | $n | $(both "$gvCpu" "$gvWall" "$n")"
  if [ "$slowest" -gt 0 ]; then
    trow+=" | $(sort -g "$dir/each.tsv" | tail -n 1 | awk '{ printf "%.0f ms", $1 * 1000 }')"
    trow+=" | $(awk '$1 > 1 { n++ } END { print n + 0 }' "$dir/each.tsv")"
  fi

  if [ -n "$skfr" ]; then
    # skfr writes `PUZZLE ED=ER/EP/ED` to band_rat.txt and what it could not rate to band_N_rat.txt.
    sed -n 's#^\([^ ]*\) ED=\([0-9.]*\)/.*#\1\t\2#p' "$dir/skfr/band_rat.txt" >"$dir/skfr.tsv"
    read -r _ skSame skNear skLevel < <(agreement "$dir/ref.tsv" "$dir/skfr.tsv")
    row+=" | $(pct "$skSame" "$n") | $(pct "$skNear" "$n") | $(pct "$skLevel" "$n")"
    totals[4]=$((totals[4] + skSame)) totals[5]=$((totals[5] + skNear)) totals[6]=$((totals[6] + skLevel))
    [ -z "$keep" ] || cp "$dir/skfr.tsv" "$keep/skfr-$band.tsv"
    skCpu=$(median "$dir/sk.times" 2) skWall=$(median "$dir/sk.times" 1)
    trow+=" | $(both "$skCpu" "$skWall" "$n") | $(ratio "$skCpu" "$gvCpu" "$n" "$n")"
    totals[9]=$((totals[9] + skCpu)) totals[12]=$((totals[12] + skWall))
  fi
  if [ ${#seCmd[@]} -gt 0 ]; then
    paste "$dir/se-puzzles.txt" "$dir/se-ratings.txt" >"$dir/se.tsv"
    read -r _ seSame _ _ < <(agreement "$dir/ref.tsv" "$dir/se.tsv")
    row+=" | $seSame of $seN"
    totals[7]=$((totals[7] + seSame)) totals[8]=$((totals[8] + seN))
    [ -z "$keep" ] || cp "$dir/se.tsv" "$keep/se-$band.tsv"
    seCpu=$(median "$dir/se.times" 2) seWall=$(median "$dir/se.times" 1)
    # Against gridvane-cli on the same few puzzles: a band's hard puzzles differ by a hundredfold.
    gvseCpu=$(median "$dir/gvse.times" 2)
    trow+=" | $seN | $(both "$seCpu" "$seWall" "$seN") | $(ratio "$seCpu" "$gvseCpu" "$seN" "$seN")"
  fi
  totals[10]=$((totals[10] + gvCpu)) totals[11]=$((totals[11] + gvWall))
  agreeRows+=("$row |")
  timeRows+=("$trow |")
done

echo "Agreement with the recorded Sudoku Explainer 1.2.1 ratings ($(basename "$cli"): rate --lines --jobs 1)"
echo
header="| band | puzzles | gridvane same | within 0.1 | same level"
rule="|---|---:|---:|---:|---:"
[ -z "$skfr" ] || { header+=" | skfr same | within 0.1 | same level"; rule+="|---:|---:|---:"; }
[ ${#seCmd[@]} -eq 0 ] || { header+=" | SE rater same"; rule+="|---:"; }
echo "$header |"
echo "$rule|"
printf '%s\n' "${agreeRows[@]}"
if [ ${#bands[@]} -gt 1 ]; then
  row="| all | ${totals[0]} | $(pct "${totals[1]}" "${totals[0]}") | $(pct "${totals[2]}" "${totals[0]}") | $(pct "${totals[3]}" "${totals[0]}")"
  [ -z "$skfr" ] || row+=" | $(pct "${totals[4]}" "${totals[0]}") | $(pct "${totals[5]}" "${totals[0]}") | $(pct "${totals[6]}" "${totals[0]}")"
  [ ${#seCmd[@]} -eq 0 ] || row+=" | ${totals[7]} of ${totals[8]}"
  echo "$row |"
fi
echo
echo "Time per puzzle, whole process, one thread: processor time (wall time), median of $runs run(s)"
[ ${#seCmd[@]} -eq 0 ] || echo "of gridvane-cli and skfr, of $seRuns run(s) of the SE rater on the first puzzles of each band"
echo
header="| band | puzzles | gridvane"
rule="|---|---:|---:"
[ "$slowest" -eq 0 ] || { header+=" | slowest alone | over 1 s"; rule+="|---:|---:"; }
[ -z "$skfr" ] || { header+=" | skfr | gridvane faster"; rule+="|---:|---:"; }
[ ${#seCmd[@]} -eq 0 ] || { header+=" | SE puzzles | SE rater | gridvane faster on them"; rule+="|---:|---:|---:"; }
echo "$header |"
echo "$rule|"
printf '%s\n' "${timeRows[@]}"
if [ ${#bands[@]} -gt 1 ]; then
  row="| all | ${totals[0]} | $(both "${totals[10]}" "${totals[11]}" "${totals[0]}")"
  if [ "$slowest" -gt 0 ]; then
    row+=" | $(sort -g "$work/each.tsv" | tail -n 1 | awk '{ printf "%.0f ms", $1 * 1000 }')"
    row+=" | $(awk '$1 > 1 { n++ } END { print n + 0 }' "$work/each.tsv")"
  fi
  [ -z "$skfr" ] || row+=" | $(both "${totals[9]}" "${totals[12]}" "${totals[0]}") | $(ratio "${totals[9]}" "${totals[10]}" "${totals[0]}" "${totals[0]}")"
  [ ${#seCmd[@]} -eq 0 ] || row+=" | | | "
  echo "$row |"
fi

if [ "$slowest" -gt 0 ]; then
  echo
  echo "The $slowest slowest puzzles of gridvane-cli, each rated in a process of its own (wall time)"
  echo
  echo "| time | band | gridvane | recorded | puzzle |"
  echo "|---:|---|---:|---:|---|"
  # awk, not head, ends the list: it reads all of sort's output, so sort gets no SIGPIPE.
  sort -g -r "$work/each.tsv" | awk -v n="$slowest" 'NR <= n' | while IFS=$'\t' read -r t band puzzle; do
    mine=$(awk -F'\t' -v p="$puzzle" '$1 == p { print $2; exit }' "$work/$band/gridvane.tsv")
    recorded=$(awk -F'\t' -v p="$puzzle" '$1 == p { print $2; exit }' "$work/$band/ref.tsv")
    awk -v t="$t" -v b="$band" -v m="$mine" -v r="$recorded" -v p="$puzzle" \
      'BEGIN { printf "| %.0f ms | %s | %s | %s | `%s` |\n", t * 1000, b, m, r, p }'
  done
fi

if [ -n "$qqwing" ]; then
  # qqwing rates by its own few techniques and guesses for the rest: a speed mark, not a peer
  # of the scale. Paired runs, each program in turn.
  : >"$work/qq.times"
  : >"$work/gq.times"
  for ((r = 1; r <= runs; r++)); do
    timed "$work/gq.times" /dev/null "$cli" rate --lines --jobs 1 "$qqwingSet"
    timed "$work/qq.times" /dev/null sh -c '"$0" --solve --stats <"$1"' "$qqwing" "$qqwingSet"
  done
  n=$(grep -c . "$qqwingSet")
  gqCpu=$(median "$work/gq.times" 2) gqWall=$(median "$work/gq.times" 1)
  qqCpu=$(median "$work/qq.times" 2) qqWall=$(median "$work/qq.times" 1)
  echo
  echo "$(basename "$qqwingSet"), $n puzzles, whole process, one thread, median of $runs run(s):"
  echo "gridvane-cli rate --lines --jobs 1 $(both "$gqCpu" "$gqWall" "$n") per puzzle, qqwing --solve --stats"
  echo "$(both "$qqCpu" "$qqWall" "$n"): gridvane is $(ratio "$qqCpu" "$gqCpu" "$n" "$n") as fast by processor time," \
    "$(ratio "$qqWall" "$gqWall" "$n" "$n") by wall time"
fi
