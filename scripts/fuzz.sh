#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (ASan and UBSan) into build-fuzz/ and
# runs each for SECONDS (default 60) from its seed corpus. Fails on any finding; the
# input that found it is left in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

scripts/ensure-deps.sh clang libclang-rt-14-dev

[ -f build-fuzz/CMakeCache.txt ] || CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j "$(nproc)"

mkdir -p build-fuzz/findings
status=0
for seeds in fuzz/corpus/*/; do
  name="$(basename "$seeds")"
  work="build-fuzz/corpus/$name"
  mkdir -p "$work"
  echo "== $name: ${seconds}s"
  # New inputs go to the working corpus; the seeds in fuzz/ stay as they are.
  if ! "build-fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
         -print_final_stats=1 \
         -artifact_prefix="build-fuzz/findings/${name}-" "$work" "$seeds" \
         > "build-fuzz/$name.log" 2>&1; then
    echo "FINDING in $name; see build-fuzz/$name.log and build-fuzz/findings/" >&2
    grep -E "invariant failed|ERROR:|runtime error" "build-fuzz/$name.log" | head -5 >&2 || true
    status=1
  fi
  grep -E "DONE" "build-fuzz/$name.log" || true
done
exit $status
