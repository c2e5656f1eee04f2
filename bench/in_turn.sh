#!/bin/sh
# Runs one Google Benchmark of two builds in turn, ROUNDS times, and prints each build's
# times sorted, and the ratio of each round's pair: on a shared machine the speed drifts
# from one round to the next, and builds measured in turn drift together.
# Usage: bench/in_turn.sh [-r ROUNDS] [-f FILTER] BENCH_BEFORE BENCH_AFTER
set -eu
rounds=10 filter='BM_Pipeline/9999$'
while getopts r:f: option; do
  case $option in
    r) rounds=$OPTARG ;;
    f) filter=$OPTARG ;;
    *) echo "usage: $0 [-r ROUNDS] [-f FILTER] BENCH_BEFORE BENCH_AFTER" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 2 ] || { echo "usage: $0 [-r ROUNDS] [-f FILTER] BENCH_BEFORE BENCH_AFTER" >&2; exit 2; }
times=$(mktemp); trap 'rm -f "$times"' EXIT
for round in $(seq "$rounds"); do
  for build in before after; do
    bench=$1; [ $build = after ] && bench=$2
    "$bench" --benchmark_filter="$filter" --benchmark_min_time=0.3 2>/dev/null |
      awk -v build=$build '/^BM_/ { print build, $2, $3 }' >> "$times"
  done
done
for build in before after; do
  printf '%-7s' "$build"
  awk -v build=$build '$1 == build { print $2 }' "$times" | sort -n | tr '\n' ' '
  echo "($(awk -v build=$build '$1 == build { print $3; exit }' "$times"))"
done
# Each round's after / before: a pair measured side by side.
awk '$1 == "before" { before = $2 } $1 == "after" { print $2 / before }' "$times" | sort -n |
  awk '{ r[NR] = $1 } END { printf "after / before, round by round: %.2f to %.2f, median %.2f\n", r[1], r[NR], NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2 }'
