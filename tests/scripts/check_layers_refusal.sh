#!/usr/bin/env bash
# Runs scripts/check-layers.sh on LAYER... and passes only when it exits with STATUS and a
# line of what it printed matches the extended regular expression PATTERN: a refusal for
# any other reason (a usage error, a crash) is no proof that the check saw the fault.
# Usage: check_layers_refusal.sh STATUS PATTERN LAYER...
set -uo pipefail
expected=$1 pattern=$2
shift 2
output=$("$(dirname "$0")/../../scripts/check-layers.sh" "$@" 2>&1)
status=$?
if ((status != expected)); then
  echo "check-layers.sh $* exited $status, not $expected:"$'\n'"$output" >&2
  exit 1
fi
if ! grep -qE -- "$pattern" <<<"$output"; then
  echo "check-layers.sh $* printed no line matching $pattern:"$'\n'"$output" >&2
  exit 1
fi
echo "check-layers.sh $* exited $status: $(grep -E -m1 -- "$pattern" <<<"$output")"
