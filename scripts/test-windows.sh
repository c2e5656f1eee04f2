#!/usr/bin/env bash
# Builds the Windows program and the core's tests (scripts/build-windows.sh) and runs
# them under Wine with a prefix of its own (build-windows/wine): the core tests, the
# end-to-end command-line tests, and the comparison of the bytes the Windows program
# writes with those of the Linux one (built into build/ when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-deps.sh wine64
scripts/build-windows.sh
build=build-windows

# Debian's wine64 package installs the loader outside PATH.
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
export WINEPREFIX=$PWD/$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The prefix's first start (some eight seconds) once, before anything is timed or compared;
# its server ends with the run.
"$wine" cmd /c exit > /dev/null 2>&1 || true
trap 'wineserver=$(dirname "$wine")/wineserver64; [ -x "$wineserver" ] && "$wineserver" -k || true' EXIT

echo "== Not built for Windows: these test files need what only POSIX gives a test"
sed 's/^/   skipped /' "$build/posix_only_tests.txt"
echo "== The core and command-line tests under Wine"
# Wine ends a program that crashed with status 0: the run passed only if the tests summed
# it up themselves.
"$wine" "$build/tests/korvante_tests.exe" --gtest_brief=1 2>&1 | tee "$build/tests.log"
grep -q '^\[==========\] .* ran\.' "$build/tests.log" ||
  { echo "The tests under Wine ended before they were all run." >&2; exit 1; }

echo "== The Windows program's bytes against the Linux program's"
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "${JOBS:-$(nproc)}" --target korvante-cli korvante_comparison_inputs
tests/windows/compare_with_linux.sh "$PWD/build/korvante-cli" "$wine" "$PWD/$build/korvante-cli.exe" \
  "$PWD/build/tests/korvante_comparison_inputs" "$PWD/fuzz/corpus/convert" "$PWD/$build/comparison" 300
