#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (ASan and UBSan) into build-fuzz/ and
# runs each for SECONDS (default 60) from its seed corpus. Fails on any finding; the
# input that found it is left in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

packages=(clang libclang-rt-14-dev cmake make)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "error: fuzzing needs these Debian packages: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=300 update -qq
  "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}"
fi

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
