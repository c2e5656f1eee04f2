#!/usr/bin/env bash
# Installs what is missing, builds the window (only the window: the tests and benchmarks
# are left to ./test.sh), and starts it. Usage: ./run.sh [FILE]
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh
scripts/build.sh korvante
exec build/korvante "$@"
