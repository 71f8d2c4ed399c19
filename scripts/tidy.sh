#!/usr/bin/env bash
# clang-tidy with .clang-tidy over the game and the engine (src/), warnings as errors, a file per job.
# Usage: tidy.sh [--changed [BASE]]   (--changed: only the files changed against BASE, default main;
#        a changed header brings in the source file beside it)
# Reads BUILD/compile_commands.json, configured here (BUILD defaults to build-tidy; only configured,
# never built) with the files compiled one by one: a batched build's database lists its batches,
# not the files. JOBS jobs at once (defaults to the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-tidy}
jobs=${JOBS:-$(nproc)}

changed=0 base=main
while [ $# -gt 0 ]; do
  case $1 in
    --changed) changed=1; if [ $# -gt 1 ] && [[ $2 != --* ]]; then base=$2; shift; fi ;;
    *) echo "usage: $0 [--changed [BASE]]" >&2; exit 2 ;;
  esac
  shift
done

if [ $changed -eq 1 ]; then
  # A fresh clone may know main only as origin/main.
  git rev-parse -q --verify "$base" >/dev/null || base=origin/$base
  since=$(git merge-base "$base" HEAD)
  mapfile -t files < <(git diff --name-only --diff-filter=d "$since" -- 'src/*.cpp' 'src/*.h' \
    | sed 's/\.h$/.cpp/' | sort -u | while read -r f; do [ -f "$f" ] && echo "$f"; done)
else
  mapfile -t files < <(git ls-files -- 'src/*.cpp')
fi
[ ${#files[@]} -gt 0 ] || { echo "tidy: no files"; exit 0; }

cmake -S . -B "$build" -DHIDEAWAY_UNITY=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
began=$SECONDS
if ! printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs" -n 1 clang-tidy -p "$build" --quiet 2>/dev/null; then
  echo "tidy: findings above (.clang-tidy; a deliberate exception takes a NOLINT(check) with its reason)" >&2
  exit 1
fi
echo "tidy: ${#files[@]} files clean in $((SECONDS - began)) s"
