#!/usr/bin/env bash
# Writes what `hideaway --help` prints into docs/RUNNING.md, in place of the first code block there
# (tests/app/ManPageTest.cpp fails while the two differ).
#   scripts/update-help-docs.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
binary="${1:-build}/hideaway"
page=docs/RUNNING.md
help="$(mktemp)"
trap 'rm -f "$help" "$page.new"' EXIT
"$binary" --help >"$help"
awk -v help="$help" '
  !done && /^```$/ && !inside { print; while ((getline line < help) > 0) print line; inside = 1; next }
  inside && /^```$/ { print; inside = 0; done = 1; next }
  !inside { print }
' "$page" >"$page.new"
mv "$page.new" "$page"
