#!/usr/bin/env bash
# Removes what `cmake --install` put in place, by the manifest it wrote, and then the game's own
# folders the removal left empty. DESTDIR is honoured as install honours it. Nothing outside the manifest is touched.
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
  # The game's own folders go once empty; shared ones (bin, applications, icons) stay.
  dir="$(dirname -- "$path")"
  while [[ "$dir" == */hideaway || "$dir" == */hideaway/* ]]; do
    rmdir -- "$dir" 2>/dev/null || break
    dir="$(dirname -- "$dir")"
  done
done <"$manifest"
echo "uninstall: removed $removed files listed in $manifest"
