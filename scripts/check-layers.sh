#!/usr/bin/env bash
# Fails when an include runs up the folder hierarchy or across the Qt-free line.
# Usage: scripts/check-layers.sh LAYER... (from the ground up; CMake passes its LAYERS, then cli)
# A file may include from its own folder and from folders named before it; a file outside
# a qt/ folder includes no qt/ header and no Qt header.
# Exits 1 when an include breaks the hierarchy, 2 on a usage error or a layer folder that
# cannot be listed.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || { echo "usage: $0 LAYER..." >&2; exit 2; }

declare -A rank
i=0
for layer in "$@"; do rank[$layer]=$i; i=$((i + 1)); done

faults=0
for layer in "$@"; do
  # A folder that cannot be listed is an error, not a layer without includes.
  mapfile -d '' files < <(find "$layer" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
  wait $! || { echo "$0: cannot list the layer folder $layer" >&2; exit 2; }
  for file in "${files[@]}"; do
    while IFS=: read -r line include; do
      target=${include%%/*}
      if [[ -z ${rank[$target]+set} ]]; then
        echo "$file:$line: includes \"$include\" from outside the layers"
        faults=$((faults + 1))
      elif ((rank[$target] > rank[$layer])); then
        echo "$file:$line: includes \"$include\", from $target, above $layer"
        faults=$((faults + 1))
      elif [[ $file != */qt/* && $include == */qt/* ]]; then
        echo "$file:$line: Qt-free code includes \"$include\""
        faults=$((faults + 1))
      fi
    done < <(grep -n '^#include "' "$file" | sed 's/^\([0-9]*\):#include "\([^"]*\)".*/\1:\2/' || true)
    if [[ $file != */qt/* ]] && grep -nE '^#include <Q' "$file" >/dev/null; then
      echo "$file: Qt-free code includes a Qt header"
      faults=$((faults + 1))
    fi
  done
done

if ((faults > 0)); then
  echo "$faults include(s) break the folder hierarchy: $*" >&2
  exit 1
fi
echo "The includes of $# folders follow the hierarchy: $*"
