#!/usr/bin/env bash
# Set-up, the layout check, build, a short run of each fuzz target on its seed corpus, every
# test, then every test again in a build with the address and undefined-behaviour sanitizers.
# Every test has a name of its own, the same in both builds (check-test-names.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/format-check.sh
bash scripts/build.sh
bash scripts/check-test-names.sh build
bash scripts/fuzz.sh "${JX_FUZZ_SECONDS:-10}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600
bash scripts/sanitize.sh
bash scripts/check-test-names.sh build build-asan
