#!/usr/bin/env bash
# Set-up, build, a short run of each fuzz target on its seed corpus, then every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
bash scripts/fuzz.sh "${JX_FUZZ_SECONDS:-10}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600
