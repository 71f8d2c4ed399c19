#!/usr/bin/env bash
# Checks that the C++ sources follow .clang-format; with --fix, rewrites them in place.
# Usage: format.sh [--fix] [--changed [BASE]]   (--changed: only files changed against BASE, default main)
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0 changed=0 base=main
while [ $# -gt 0 ]; do
  case $1 in
    --fix) fix=1 ;;
    --changed) changed=1; if [ $# -gt 1 ] && [[ $2 != --* ]]; then base=$2; shift; fi ;;
    *) echo "usage: $0 [--fix] [--changed [BASE]]" >&2; exit 2 ;;
  esac
  shift
done

roots=(src tests bench fuzz tools)
patterns=()
for r in "${roots[@]}"; do patterns+=("$r/*.cpp" "$r/*.h"); done
if [ $changed -eq 1 ]; then
  # A fresh clone may know main only as origin/main.
  git rev-parse -q --verify "$base" >/dev/null || base=origin/$base
  since=$(git merge-base "$base" HEAD)
  mapfile -t files < <(git diff --name-only --diff-filter=d "$since" -- "${patterns[@]}")
else
  mapfile -t files < <(git ls-files -- "${patterns[@]}")
fi
[ ${#files[@]} -gt 0 ] || { echo "format: no files"; exit 0; }

if [ $fix -eq 1 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 clang-format -i --style=file
  echo "format: ${#files[@]} files formatted"
else
  # The files that differ, one a line; any at all fails the check.
  mapfile -t differ < <(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -I{} \
    sh -c 'clang-format --style=file "$1" | cmp -s - "$1" || echo "$1"' sh {} | sort)
  if [ ${#differ[@]} -gt 0 ]; then
    printf '  %s\n' "${differ[@]}" >&2
    echo "format: ${#differ[@]} of ${#files[@]} files differ from .clang-format; scripts/format.sh --fix rewrites them" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files follow .clang-format"
fi
