#!/usr/bin/env bash
# Moves per CPU second of two builds, run back to back: the move benchmark of each build in turn,
# ROUNDS times, so that both see the same load. Prints every figure, then the best and the median of
# each build, their ratios (NEW over BASE), and the median of the ratios within rounds. On a shared
# machine single figures move by half; the ratio within a round moves least.
#   bench/compare_moves.sh BASE_BUILD_DIR NEW_BUILD_DIR [ROUNDS] [BENCHMARK_FILTER]
set -euo pipefail
base=${1:?base build dir}
new=${2:?new build dir}
rounds=${3:-10}
filter=${4:-BM_BoardMoves/}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for ((i = 1; i <= rounds; i++)); do
  for b in base new; do
    dir=$base
    [ "$b" = new ] && dir=$new
    # Each figure is the median of five runs in a row.
    v=$("$dir/tilehaven_bench" --benchmark_filter="$filter" --benchmark_repetitions=5 \
      --benchmark_report_aggregates_only=true 2>/dev/null | grep '_median' |
      grep -o 'moves_per_cpu_second=[0-9.]*k\?' | head -1 | cut -d= -f2)
    case $v in *k) v=$(awk -v x="${v%k}" 'BEGIN { printf "%.0f", x * 1000 }') ;; esac
    echo "$b $v" | tee -a "$out"
  done
done
awk '
  { v[$1, ++n[$1]] = $2 }
  function stat(b,   i, j, t, m, a) {
    m = n[b]
    for (i = 1; i <= m; i++) a[i] = v[b, i]
    for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    best[b] = a[m]
    med[b] = m % 2 ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2
  }
  END {
    stat("base"); stat("new")
    printf "base best %d median %d\nnew  best %d median %d\n", best["base"], med["base"], best["new"], med["new"]
    printf "ratio best %.2f median %.2f\n", best["new"] / best["base"], med["new"] / med["base"]
    # Each round runs the two builds one right after the other: the ratio within a round sees the
    # least change of load, and the median of those is the steadiest figure.
    m = n["new"] < n["base"] ? n["new"] : n["base"]
    for (i = 1; i <= m; i++) r[i] = v["new", i] / v["base", i]
    for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (r[j] < r[i]) { t = r[i]; r[i] = r[j]; r[j] = t }
    printf "ratio within rounds: median %.2f (lowest %.2f, highest %.2f)\n", m % 2 ? r[(m + 1) / 2] : (r[m / 2] + r[m / 2 + 1]) / 2, r[1], r[m]
  }' "$out"
