#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a few seconds on its seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DJX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --parallel "$(nproc)"
shopt -s nullglob
for target in build-fuzz/fuzz/*/fuzz_* build-fuzz/fuzz/*/*/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  seeds=$(find fuzz -type d -name "${name#fuzz_}_seeds" | head -n 1)
  work=$(mktemp -d)
  [ -n "$seeds" ] && cp -r "$seeds"/. "$work"/
  echo "fuzz: $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 "$work" >"$work.log" 2>&1 \
    || { tail -n 40 "$work.log"; echo "fuzz: $name FAILED"; exit 1; }
  rm -rf "$work" "$work.log"
done
echo "fuzz: all targets ran clean"
