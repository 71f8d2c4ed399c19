#!/usr/bin/env bash
# Removes what `cmake --install` put in place, by the manifest it wrote, and then the folders that
# the removal left empty. DESTDIR is honoured as install honours it. Nothing outside the manifest is touched.
set -euo pipefail

manifest="${1:?usage: uninstall.sh BUILD/install_manifest.txt}"
[ -f "$manifest" ] || { echo "uninstall: no $manifest (nothing was installed from this build)" >&2; exit 1; }

removed=0
while IFS= read -r path || [ -n "$path" ]; do  # the last line has no newline
  [ -n "$path" ] || continue
  path="${DESTDIR:-}$path"  # the manifest names the final paths; a staged install lives under DESTDIR
  if [ -e "$path" ] || [ -L "$path" ]; then
    rm -f -- "$path"
    removed=$((removed + 1))
  fi
  rmdir -p --ignore-fail-on-non-empty -- "$(dirname -- "$path")" 2>/dev/null || true
done <"$manifest"
echo "uninstall: removed $removed files listed in $manifest"
