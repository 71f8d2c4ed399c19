#!/usr/bin/env bash
# Starts the game. Without a display (or without a window backend in this build) it plays headless.
set -euo pipefail
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the game headless, through the menus, with its events on standard output."
else
  echo "This build has no window yet: running the game headless, with its events on standard output."
fi
exec "$binary" --headless --script "$here/tour.script" --trace - 2>/dev/null
