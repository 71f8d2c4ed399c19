#!/usr/bin/env bash
# The game as the desktop shows it, on a virtual display with a window manager (openbox) and Mesa's
# software renderer, into docs/screenshots/:
#   desktop-window.png      the window's title bar with its icon, as the window manager draws it
#   privacy-panel.png       the privacy statement, read in the game from the Privacy button
#   analytics-setting.png   the settings' Privacy page: the analytics switch and its address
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

# Plays a script in the game's window; its stderr without the information lines.
play() {  # name script-lines...
  local name=$1
  shift
  printf '%s\n' "$@" >"$scratch/$name.script"
  "$game" --data-dir "$scratch/data-$name" --seed 1 --realtime --script "$scratch/$name.script" \
    --config-url "file://$here/scripts/no-fullscreen-ads.json" >"$scratch/$name.out" 2>"$scratch/$name.err"
}

# The window on the desktop: wait for it, read its class and icon, capture the screen.
play window 'wait 8' 'quit' &
pid=$!
for _ in $(seq 100); do
  id=$(xdotool search --class net.hideaway.Hideaway 2>/dev/null | head -1 || true)
  [ -n "$id" ] && break
  sleep 0.2
done
[ -n "${id:-}" ] || { echo "desktop-screenshots: no window of class net.hideaway.Hideaway" >&2; exit 1; }
sleep 4
xprop -id "$id" WM_CLASS
icon=$(xprop -id "$id" _NET_WM_ICON)
if [[ "$icon" == *"Icon ("* ]]; then echo "_NET_WM_ICON: set, ${icon#*Icon (}" | head -1; else echo "_NET_WM_ICON: not set"; fi
import -window root "$scratch/root.png"
# The title bar and the top of the game beneath it.
eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null || echo X=0 Y=0)"
wait "$pid" || true
convert "$scratch/root.png" -crop "1300x160+$((X > 40 ? X - 40 : 0))+$((Y > 60 ? Y - 60 : 0))" +repage "$out/desktop-window.png"

play privacy 'wait 11' 'click Canvas/MainPanel/PrivacyButton' 'wait 3' "screenshot $out/privacy-panel.png" 'quit'
play settings 'wait 11' 'click Canvas/MainPanel/SettingsButton' 'wait 3' \
  'click Canvas/SettingPanel/Background/Content/Settings/PrivacyTab' 'frames 2' \
  "screenshot $out/analytics-setting.png" 'quit'
ls -l "$out/desktop-window.png" "$out/privacy-panel.png" "$out/analytics-setting.png"
