#!/usr/bin/env bash
# Configures and builds the programs, tests and benchmarks into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
# Line tables and function names are all a backtrace or a profile of ours needs; full debug
# information makes the build about a fifth slower.
flags="-O2 -g1 -DNDEBUG"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" >/dev/null
cmake --build build --parallel "$(nproc)"
