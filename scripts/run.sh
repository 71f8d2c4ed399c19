#!/usr/bin/env bash
# Starts the game. This build has no window yet, so it plays the levels headless by their
# walkthroughs, from the main menu through the level selection, one line per level.
set -euo pipefail
binary="$1"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: playing the levels headless."
else
  echo "This build has no window yet: playing the levels headless."
fi
# The levels whose walkthroughs exist so far; the debug log's information lines stay out of the way.
exec "$binary" --headless --autoplay 0,1,2,3,4 2> >(grep -v '^\[info\]' >&2)
