#!/usr/bin/env bash
# Times korvante-cli convert -o DIR over many generated sources, with one job and with one
# job per processor, against copying the same files with cp; then the peak memory of the
# batch and of one 9999-line conversion. Usage: bench/cli_batch.sh [BUILD_DIR] [FILE_COUNT]
set -euo pipefail
build=${1:-build}
count=${2:-2000}
cli="$build/korvante-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$(dirname "$0")/batch_sources.sh"
mkdir -p "$work/out1" "$work/outN" "$work/copy"
make_batch "$work" "$count"
echo "$count sources, $(du -sh "$work/src" | cut -f1)"

seconds() { local start=$(date +%s.%N); "$@" > /dev/null 2>&1 || true; echo "$(date +%s.%N) - $start" | bc; }
echo "cp:                     $(seconds cp "$work"/src/* "$work/copy/") s"
echo "convert -j 1:           $(seconds "$cli" convert -t "$work/t.tpl" -j 1 -o "$work/out1" "$work/src") s"
echo "convert -j $(nproc):          $(seconds "$cli" convert -t "$work/t.tpl" -j "$(nproc)" -o "$work/outN" "$work/src") s"

# A run holds no file's text once the file is written: its peak stays far below the
# sources' size.
mkdir -p "$work/outM"
batchPeak=$( { /usr/bin/time -f %M "$cli" convert -q -t "$work/t.tpl" -j 1 -o "$work/outM" "$work/src"; } 2>&1 | tail -1)
echo "convert -j 1 peak:      $batchPeak KiB for $(du -sk "$work/src" | cut -f1) KiB of sources"

generate 9999 "$work/big.nat"
peak=$( { /usr/bin/time -f %M "$cli" convert -t "$work/t.tpl" -o "$work/big.out" "$work/big.nat"; } 2>&1 | tail -1)
base=$( { /usr/bin/time -f %M "$cli" --help > /dev/null; } 2>&1 | tail -1)
size=$(stat -c %s "$work/big.nat")
echo "9999 lines ($size bytes): peak $peak KiB, $((peak - base)) KiB above the program's own $base KiB"
