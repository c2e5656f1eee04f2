#!/usr/bin/env bash
# Builds the whole project and its tests with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/, and runs every test there. Any
# report of either sanitizer fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-deps.sh clang libclang-rt-14-dev
jobs="${JOBS:-$(nproc)}"

flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
[ -f build-sanitize/CMakeCache.txt ] ||
  CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags"
cmake --build build-sanitize -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-sanitize
ctest --output-on-failure -j "$jobs" --timeout 900
