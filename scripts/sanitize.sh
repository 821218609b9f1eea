#!/usr/bin/env bash
# Builds the programs and tests with AddressSanitizer and UndefinedBehaviorSanitizer (no
# recovery) into build-asan/ and runs every test there offscreen: any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all"
# The options hold for the test listing at build time as much as for the runs.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
# -O1 builds much faster than the release flags and still finds what -O2 would.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DJX_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$sanitize -fno-omit-frame-pointer" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" >/dev/null
cmake --build build-asan --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" --timeout 900
