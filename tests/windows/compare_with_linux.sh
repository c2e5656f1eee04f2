#!/usr/bin/env bash
# The Windows korvante-cli, run under Wine, must write the very bytes the Linux one
# writes: converted text, diffs, lists, reference grids, messages and exit codes, over
# the conversion fuzz corpus and generated sources.
# Usage: compare_with_linux.sh LINUX_CLI WINE WINDOWS_CLI INPUTS_TOOL CORPUS_DIR WORK_DIR [COUNT]
set -euo pipefail
linux=$1 wine=$2 windows=$3 inputs=$4 corpus=$5 work=$6 count=${7:-300}
rm -rf "$work"
mkdir -p "$work"
"$inputs" "$corpus" "$work/inputs" "$count"

differences=0
# Runs one command line with the Linux program in linux_folder and with the Windows one
# in windows_folder, and compares what they wrote to stdout and stderr and their status.
compare_in() {
  local linux_folder=$1 windows_folder=$2 name=$3
  shift 3
  (cd "$linux_folder" && "$linux" "$@" > "$work/$name.linux.out" 2> "$work/$name.linux.err"
   echo $? > "$work/$name.linux.status") || true
  run_windows "$windows_folder" "$name" "$@"
  # Now and then (once in some thousands of starts) Wine ends a program before it has
  # written a byte. The program never ends so where the Linux one ends otherwise, so such
  # a run is told and made once more.
  if [ ! -s "$work/$name.windows.out" ] && [ ! -s "$work/$name.windows.err" ] && [ -n "$(differing "$name")" ]; then
    echo "AGAIN: $name: Wine ended korvante-cli $* before it wrote anything (status $(cat "$work/$name.windows.status"))"
    run_windows "$windows_folder" "$name" "$@"
  fi
  local part
  for part in $(differing "$name"); do
    echo "DIFFERENT $part: $name: korvante-cli $*"
    [ "$part" = out ] || diff "$work/$name.linux.$part" "$work/$name.windows.$part" | head -n 10 || true
    differences=$((differences + 1))
  done
}
# The parts (out, err, status) in which the two programs' runs of a case differ.
differing() {
  local part
  for part in out err status; do cmp -s "$work/$1.linux.$part" "$work/$1.windows.$part" || echo "$part"; done
}
run_windows() {
  local folder=$1 name=$2
  shift 2
  (cd "$folder" && "$wine" "$windows" "$@" > "$work/$name.windows.out" 2> "$work/$name.windows.err"
   echo $? > "$work/$name.windows.status") || true
}
compare() { local folder=$1; shift; compare_in "$folder" "$folder" "$@"; }

# Each corpus input with its own templates and label requests, as the fuzz target runs it.
cases=0
for folder in "$work"/inputs/corpus/*/; do
  name=corpus-$(basename "$folder")
  labels=()
  while IFS= read -r request; do labels+=(--label "$request"); done < "$folder/labels.txt"
  compare "$folder" "$name" convert --split -t t.tpl "${labels[@]}" source.nat
  compare "$folder" "$name-refs" refs source.nat
  cases=$((cases + 1))
done

# The generated tree, one copy for each program: mirrored into a folder, split in
# place, as a diff, as a check. One job at a time, so that each program reports the
# files in the same order.
for side in linux windows; do
  mkdir -p "$work/$side/out"
  cp -r "$work/inputs/generated" "$work/inputs/generated.tpl" "$work/$side/"
done
both() { compare_in "$work/linux" "$work/windows" "$@"; }
both generated-diff convert -j 1 --diff -t generated.tpl -r generated
both generated-check convert -j 1 --check -t generated.tpl -r generated
both generated-out convert -j 1 -t generated.tpl -r -o out generated
both generated-split convert -j 1 --split -t generated.tpl -r -i generated
for tree in out generated; do
  if ! diff -r "$work/linux/$tree" "$work/windows/$tree" > "$work/$tree.diff"; then
    echo "DIFFERENT: the files written into $tree/ (see $work/$tree.diff)"
    differences=$((differences + 1))
  fi
done
for source in "$work"/linux/generated/LIB0/*.NSP; do
  both "refs-$(basename "$source")" refs "generated/LIB0/$(basename "$source")"
done
files=$(find "$work/linux/out" -type f | wc -l)

echo "Linux and Windows compared on $cases corpus inputs and $files generated sources: $differences differences"
[ "$differences" -eq 0 ] && [ "$files" -eq "$count" ]
