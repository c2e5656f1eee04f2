#!/usr/bin/env bash
# Sets korvante-cli convert's batch writes beside their floor: bench/careful_write.c makes
# the same careful system calls for each file (read, unnamed file, write, start writeback,
# link, or link and rename over a file there; one syncfs at the end) and does nothing else.
# For each job count, in turn and ROUNDS times, each program writes the sources
#   new:      into an empty folder (-o DIR),
#   again:    into the same folder once more, replacing each result of the run before,
#   in place: over a fresh copy of the sources (-i),
# and the medians are reported with their ratios. Give several build folders (today's
# tree and another) to compare them in the same sitting.
# Usage: bench/careful_write.sh [-n FILE_COUNT] [-r ROUNDS] [-j "JOBS..."] BUILD_DIR...
set -euo pipefail
count=2000 rounds=5 jobs="1 2 15"
while getopts n:r:j: option; do
  case $option in
    n) count=$OPTARG ;;
    r) rounds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- build
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$(dirname "$0")/batch_sources.sh"
make_batch "$work" "$count"
cc -O2 -pthread -o "$work/careful_write" "$(dirname "$0")/careful_write.c"
echo "$count sources, $(du -sh "$work/src" | cut -f1); $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"

# Names of the programs: "bare", then each build folder.
programs=(bare "$@")

# Runs PROGRAM with JOBS in MODE once, from a state made beforehand and flushed, so that
# nothing earlier is left for its final flush; prints the wall time in ms.
run_once() {  # program jobs mode
  local program=$1 jobs=$2 mode=$3 out="$work/out" inplace="$work/inplace"
  case $mode in
    new) rm -rf "$out"; mkdir "$out" ;;
    again) ;;
    inplace) rm -rf "$inplace"; cp -r "$work/src" "$inplace" ;;
  esac
  sync
  local start end
  start=$(date +%s%N)
  run_command "$program" "$jobs" "$mode"
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

run_command() {  # program jobs mode
  local program=$1 jobs=$2 mode=$3
  if [ "$program" = bare ]; then
    if [ "$mode" = inplace ]; then
      "$work/careful_write" "$jobs" -i "$work"/inplace/*
    else
      "$work/careful_write" "$jobs" "$work/out" "$work"/src/*
    fi
  else
    local target=(-o "$work/out" "$work/src")
    [ "$mode" = inplace ] && target=(-i "$work/inplace")
    "$program/korvante-cli" convert -q -t "$work/t.tpl" -j "$jobs" "${target[@]}"
  fi
}

median() { tr ' ' '\n' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
range() { tr ' ' '\n' | sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { print lo "-" hi }'; }

# The three runs of a program follow each other, and the programs take turns in each
# round, so that a change in the machine's load falls on all of them alike. "again"
# replaces the results of the program's "new" run just before.
declare -A times
for j in $jobs; do
  for round in $(seq 1 "$rounds"); do
    for p in "${!programs[@]}"; do
      for mode in new again inplace; do
        times[$p,$j,$mode]+="$(run_once "${programs[$p]}" "$j" "$mode") "
      done
    done
  done
done

printf '\n%-28s %6s %16s %16s %16s %10s %10s\n' program jobs "new ms" "again ms" "in place ms" again/new inplace/new
for p in "${!programs[@]}"; do
  for j in $jobs; do
    declare -A m=()
    line=""
    for mode in new again inplace; do
      m[$mode]=$(echo ${times[$p,$j,$mode]} | median)
      line+=$(printf ' %16s' "${m[$mode]} ($(echo ${times[$p,$j,$mode]} | range))")
    done
    printf '%-28s %6s%s %10.2f %10.2f\n' "${programs[$p]}" "$j" "$line" \
      "$(echo "${m[again]} / ${m[new]}" | bc -l)" "$(echo "${m[inplace]} / ${m[new]}" | bc -l)"
  done
done

echo
echo "Each build against the bare program at the same job count (medians):"
for p in "${!programs[@]}"; do
  [ "$p" -eq 0 ] && continue
  for j in $jobs; do
    ratios=""
    for mode in new again inplace; do
      a=$(echo ${times[$p,$j,$mode]} | median) b=$(echo ${times[0,$j,$mode]} | median)
      ratios+=$(printf ' %s %.2f' "$mode" "$(echo "$a / $b" | bc -l)")
    done
    printf '%-28s -j %-3s%s\n' "${programs[$p]}" "$j" "$ratios"
  done
done
