#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a few seconds on its seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
# One input may take this long before it counts as a hang. The slowest seed runs in under
# 0.1 s and the slowest 4 KiB calculator term found in about 0.5 s, both with the sanitizers on
# two busy cores; a loaded machine stretches the wall time of one input many times over.
input_seconds=60
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DJX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --parallel "$(nproc)"
shopt -s nullglob
ran=0
for target in build-fuzz/fuzz/*/fuzz_* build-fuzz/fuzz/*/*/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  seeds=$(find fuzz -type d -name "${name#fuzz_}_seeds" | head -n 1)
  # The corpus, the target's own scratch files and a failing input all stay in one folder.
  work=$(mktemp -d)
  mkdir "$work/corpus" "$work/tmp"
  [ -n "$seeds" ] && cp -r "$seeds"/. "$work/corpus"/
  echo "fuzz: $name for ${seconds}s"
  if ! TMPDIR="$work/tmp" "$target" -max_total_time="$seconds" -timeout="$input_seconds" \
    -rss_limit_mb=2048 -artifact_prefix="$work/" "$work/corpus" >"$work/log" 2>&1; then
    tail -n 40 "$work/log"
    echo "fuzz: $name FAILED; its log and the failing input are in $work"
    exit 1
  fi
  rm -rf "$work"
  ran=$((ran + 1))
done
# A build that made no target (no clang, a renamed folder) has fuzzed nothing: no success.
if [ "$ran" -eq 0 ]; then
  echo "fuzz: no fuzz target was built in build-fuzz/fuzz; nothing ran" >&2
  exit 1
fi
echo "fuzz: all $ran targets ran clean"
