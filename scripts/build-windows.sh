#!/usr/bin/env bash
# Cross-builds korvante-cli.exe and the core's tests for 64-bit Windows into
# build-windows/ (mingw-w64; GoogleTest from Debian's source package, CLI11 from its
# headers), installing what is missing. The programs are linked statically and run alone.
# The window is not built here: there is no Qt for Windows on Debian.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-deps.sh g++-mingw-w64-x86-64-posix googletest libcli11-dev
build=build-windows

# CLI11 is header-only; its folder alone is put before the compiler, not all of
# /usr/include, whose C library headers are Linux's.
mkdir -p "$build/include"
ln -sfn /usr/include/CLI "$build/include/CLI"
[ -f "$build/CMakeCache.txt" ] ||
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-x86_64-w64-mingw32.cmake \
    -DKORVANTE_WINDOW=OFF -DKORVANTE_GTEST_SOURCE=/usr/src/googletest \
    -DCLI11_INCLUDE_DIR="$PWD/$build/include"
cmake --build "$build" -j "${JOBS:-$(nproc)}"
