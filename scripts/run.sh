#!/usr/bin/env bash
# Starts the game in its window. Without a display it plays the levels headless by their
# walkthroughs instead, from the main menu through the level selection, one line per level.
set -euo pipefail
binary="$1"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  # A display: open the game's window and let the player play.
  exec "$binary" 2> >(grep -v '^\[info\]' >&2)
fi
echo "No display found: playing the levels headless."
# The debug log's information lines stay out of the way.
exec "$binary" --headless --autoplay 2> >(grep -v '^\[info\]' >&2)
