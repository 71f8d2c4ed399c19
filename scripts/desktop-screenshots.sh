#!/usr/bin/env bash
# The game as the desktop shows it, on a virtual display with a window manager (openbox) and Mesa's
# software renderer, into docs/screenshots/:
#   desktop-window.png      the window's title bar with its icon, as the window manager draws it
#   privacy-panel.png       the privacy statement, read in the game from the Privacy button
#   analytics-setting.png   the settings with the analytics switch and its address
# Also prints the window's class and whether it carries an icon, as xprop reads them.
#   scripts/desktop-screenshots.sh BUILD_DIR [OUT_DIR]
set -euo pipefail
build=${1:-build}
out=${2:-docs/screenshots}
for tool in Xvfb openbox xdotool xprop import convert; do
  command -v "$tool" >/dev/null || { echo "desktop-screenshots: $tool is not installed" >&2; exit 1; }
done
game=$(realpath "$build/hideaway")
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
out=$(realpath "$out")
scratch=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1400x860x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
export DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

# A script that opens a panel, waits, takes the game's own picture of it and ends.
play() {  # name script-lines...
  local name=$1
  shift
  printf '%s\n' "$@" >"$scratch/$name.script"
  "$game" --data-dir "$scratch/data-$name" --seed 1 --realtime --script "$scratch/$name.script" \
    --config-url "file://$here/scripts/no-fullscreen-ads.json" \
    2> >(grep -v '^\[info\]' >&2) &
  echo $!
}

# The window on the desktop: wait for it, read its class and icon, capture the screen.
pid=$(play window 'wait 6' 'quit')
for _ in $(seq 100); do
  id=$(xdotool search --class net.hideaway.Hideaway 2>/dev/null | head -1 || true)
  [ -n "$id" ] && break
  sleep 0.2
done
[ -n "${id:-}" ] || { echo "desktop-screenshots: no window of class net.hideaway.Hideaway" >&2; exit 1; }
xprop -id "$id" WM_CLASS
if xprop -id "$id" _NET_WM_ICON | grep -q 'icon size'; then echo "_NET_WM_ICON: set"; else echo "_NET_WM_ICON: not set"; fi
sleep 4
import -window root "$scratch/root.png"
wait "$pid" || true
# The title bar and the top of the game beneath it.
eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null || echo X=0 Y=0)"
convert "$scratch/root.png" -crop "1300x160+$((X > 40 ? X - 40 : 0))+$((Y > 60 ? Y - 60 : 0))" +repage "$out/desktop-window.png"

pid=$(play privacy 'wait 11' 'click Canvas/MainPanel/PrivacyButton' 'wait 3' "screenshot $out/privacy-panel.png" 'quit')
wait "$pid"
pid=$(play settings 'wait 11' 'click Canvas/MainPanel/SettingsButton' 'wait 3' "screenshot $out/analytics-setting.png" 'quit')
wait "$pid"
ls -l "$out/desktop-window.png" "$out/privacy-panel.png" "$out/analytics-setting.png"
