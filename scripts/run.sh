#!/usr/bin/env bash
# Starts the game. This build has no window yet, so it plays the whole game headless by the levels'
# walkthroughs, from the main menu through the level selection, one line per level.
set -euo pipefail
binary="$1"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: playing the ten levels headless."
else
  echo "This build has no window yet: playing the ten levels headless."
fi
# The debug log's information lines stay out of the way.
exec "$binary" --headless --autoplay 2> >(grep -v '^\[info\]' >&2)
