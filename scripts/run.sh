#!/usr/bin/env bash
# Set-up, build, then start jotterix on its default notebook.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
exec build/apps/jotterix/jotterix "$@"
