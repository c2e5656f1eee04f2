#!/usr/bin/env bash
# scripts/short-log.sh, on the output of a real build and a real CTest run of a small
# project: the progress comes in steps of a tenth, while compiler messages, a failing
# test's output (byte for byte), skipped tests and the summaries all go through.
# Usage: short_log_test.sh SHORT_LOG_SCRIPT
set -euo pipefail
short_log=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

faults=0
fault() { echo "$*" >&2; faults=$((faults + 1)); }

for i in $(seq 1 25); do echo "int f$i() { return $i; }" >"f$i.cpp"; done
echo 'int warned() { int unused; return 0; }' >warned.cpp
cat >CMakeLists.txt <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(ShortLog LANGUAGES CXX)
file(GLOB sources *.cpp)
add_library(many STATIC ${sources})
target_compile_options(many PRIVATE -Wall)
enable_testing()
add_test(NAME Suite/LongParameterisedName/case_with_a_long_parameter COMMAND sh -c "echo 'expected ..... got'; exit 1")
add_test(NAME Skipped COMMAND sh -c "exit 77")
set_tests_properties(Skipped PROPERTIES SKIP_RETURN_CODE 77)
foreach(i RANGE 1 30)
  add_test(NAME Passing${i} COMMAND true)
endforeach()
CMAKE
cmake -S . -B build -G "Unix Makefiles" >/dev/null

build_log=$(cmake --build build -j 2 2>&1 | "$short_log" build)
[[ $build_log == *"warning: unused variable"* ]] || fault "the build's warning is missing:"$'\n'"$build_log"
progress=$(grep -cE '^\[ *[0-9]+%\] ' <<<"$build_log" || true)
((progress >= 2 && progress <= 11)) || fault "$progress progress lines of the build:"$'\n'"$build_log"
[[ $build_log != *Consolidate* && $(wc -l <<<"$build_log") -le 20 ]] || fault "the build's log is long:"$'\n'"$build_log"

(cd build && ctest --output-on-failure >"$work/ctest.log" 2>&1) && fault "ctest passed a failing test"
test_log=$("$short_log" tests <"$work/ctest.log")
grep -qxF "expected ..... got" <<<"$test_log" || fault "the failing test's output is not shown as it was"
grep -qE '^ *1/32 Test +#1: Suite/LongParameterisedName/case_with_a_long_parameter \.\.\.\*\*\*Failed ' <<<"$test_log" ||
  fault "the failing test's line is not shown, or not shortened"
grep -qE 'Test +#2: Skipped \.\.\.\*\*\*Skipped ' <<<"$test_log" || fault "the skipped test is not shown"
grep -q 'Passing' <<<"$(sed '/^The following tests/,$d' <<<"$test_log")" && fault "a passing test is shown"
grep -qxF "[100%] 32 of 32 tests run" <<<"$test_log" || fault "the last progress line is missing"
[[ $(grep -c ' tests run$' <<<"$test_log") -eq 10 ]] || fault "the progress is not in tenths"
grep -q '^97% tests passed, 1 tests failed out of 32' <<<"$test_log" || fault "CTest's summary is missing"
grep -qF 'Suite/LongParameterisedName/case_with_a_long_parameter (Failed)' <<<"$test_log" || fault "the list of failures is missing"

((faults == 0)) || { echo "the short test log:"$'\n'"$test_log" >&2; exit 1; }
echo "short-log.sh keeps the build's warning, the failure, the skip and the summary, in $(wc -l <<<"$build_log$test_log") lines"
