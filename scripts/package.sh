#!/usr/bin/env bash
# Builds the Debian package korvante_<version>_<arch>.deb with CPack and prints its path.
# Usage: scripts/package.sh [BUILD_DIR [OUT_DIR]]   (defaults: build/ and BUILD_DIR)
# The build folder is configured and built first when needed; the package installs below
# /usr whatever the folder's own install prefix is.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=$(realpath -m "${2:-$build}")
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "${JOBS:-$(nproc)}"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >&2)
ls "$out"/korvante_*.deb
