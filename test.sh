#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest. The log stays short
# (scripts/short-log.sh): the build's progress and its messages, then each failing test in
# full and CTest's summary; build/Testing/Temporary/LastTest.log keeps every test's output.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh
scripts/build.sh 2>&1 | scripts/short-log.sh build
cd build
ctest --output-on-failure -j "$(nproc)" --timeout 300 2>&1 | ../scripts/short-log.sh tests
