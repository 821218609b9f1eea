#!/usr/bin/env bash
# Checks that the CTest names of the given build folders can be found again: no case of a
# parameterised table is named by its position, by its place among cases of the same name or
# by the printed bytes of its object, and every folder lists the same names, so that
# `ctest -R` and `--rerun-failed` find a failed case in the next build too.
# Usage: scripts/check-test-names.sh build [build-asan ...]
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || { echo "usage: $0 build-folder..." >&2; exit 2; }

listing() {
  ctest --test-dir "$1" -N | sed -n 's/^ *Test *#[0-9]*: //p' | LC_ALL=C sort
}

first=$(listing "$1")
[ -n "$first" ] || { echo "check-test-names: $1 lists no tests" >&2; exit 1; }
bad=$(grep -E -e '-byte object' -e '/[0-9]+$' <<<"$first" || true)
# A repeat in its table: the name of another case with "_2", "_3", ... after it, which a case
# keeps only as long as it stays in its place.
repeats=$(awk '{ listed[$0] = 1; names[NR] = $0 }
  END { for (i = 1; i <= NR; ++i) { stem = names[i]
          if (sub(/_[0-9]+$/, "", stem) && (stem in listed)) print names[i] } }' <<<"$first")
bad=$(printf '%s\n%s\n' "$bad" "$repeats" | sed '/^$/d')
if [ -n "$bad" ]; then
  echo "$bad"
  echo "check-test-names: these table cases have no name of their own; name them with" \
    "tests/support/casenames.h" >&2
  exit 1
fi
for other in "${@:2}"; do
  if ! diff <(echo "$first") <(listing "$other"); then
    echo "check-test-names: $1 and $other list different tests" >&2
    exit 1
  fi
done
echo "check-test-names: $(wc -l <<<"$first") tests, each with a name of its own in every build"
