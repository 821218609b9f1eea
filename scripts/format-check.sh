#!/usr/bin/env bash
# Checks every C++ file of our folders against .clang-format without changing any, and lists
# the files that differ. Another clang-format major version lays code out differently, so
# the check uses version 14, the one Debian 12 ships.
# Usage: scripts/format-check.sh [file...]   (no arguments: every file)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

FORMAT=clang-format-14
command -v "$FORMAT" >/dev/null || FORMAT=clang-format
if ! "$FORMAT" --version | grep -q 'version 14\.'; then
  echo "format-check: clang-format 14 is needed, found: $("$FORMAT" --version)" >&2
  exit 2
fi

# A configuration the tool cannot read would make every file look different.
"$FORMAT" --style=file --dump-config >/dev/null

FOLDERS=(apps base bench classic fuzz platform second tests variants)
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(
    for d in "${FOLDERS[@]}"; do
      [ -d "$d" ] && find "$d" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \
        -o -name '*.cc' \) -print
    done | LC_ALL=C sort)
fi
[ ${#files[@]} -eq 0 ] && { echo "format-check: no files"; exit 0; }

# One line per file that differs.
check_one() { "$FORMAT" --style=file --dry-run -Werror "$1" >/dev/null 2>&1 || echo "$1"; }
export -f check_one
export FORMAT
mapfile -t bad < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P 4 bash -c 'check_one "$1"' _ | LC_ALL=C sort)
if [ ${#bad[@]} -gt 0 ]; then
  printf '%s\n' "${bad[@]}"
  echo "format-check: ${#bad[@]} of ${#files[@]} files differ from .clang-format" >&2
  exit 1
fi
echo "format-check: ${#files[@]} files match .clang-format"
