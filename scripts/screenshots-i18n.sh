#!/usr/bin/env bash
# The pictures of languages, bindings and seeing well, on a virtual display with Mesa's software
# renderer, into docs/screenshots/: the main menu and a level's HUD in German and in Russian, the
# Audio page in English and German, the Controls page with a rebinding in progress, the brightness
# calibration, the HUD at 150 % UI scale, the Privacy page with Personalised ads on (the main
# menu's) and in German (the pause panel's); the menus, the settings pages and the HUD at the
# smallest window, 900x700, in French (the longest language); the HUD and the Accessibility page
# in high contrast.
#   scripts/screenshots-i18n.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
build=${1:-build}
out=${2:-docs/screenshots}
here=$(cd "$(dirname "$0")/.." && pwd)
game=$(realpath "$build/hideaway")
mkdir -p "$out"
out=$(realpath "$out")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
if [ -z "${HIDEAWAY_ON_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" env HIDEAWAY_ON_DISPLAY=1 "$0" "$build" "$out"
fi
progress='{"LevelCompleted":8,"Coins":500,"TotalScores":0,"TotalStars":24,"LevelStars":[3,3,3,3,3,3,3,3,0,0],"FirstTime":false}'
settings_panel=Canvas/SettingPanel/Background/Content/Settings

run() {  # name "KEY=VALUE ..." script [more options]
  local data="$scratch/data-$1"
  mkdir -p "$data"
  sqlite3 "$data/progress.sqlite" "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value);
    INSERT OR REPLACE INTO prefs VALUES('GameData', '$progress');"
  for setting in $2; do
    sqlite3 "$data/progress.sqlite" "INSERT OR REPLACE INTO prefs VALUES('${setting%%=*}', ${setting#*=});"
  done
  printf '%b' "$3" > "$scratch/$1.script"
  (cd "$scratch" && "$game" --data-dir "$data" --seed 1 --config-url "file://$here/scripts/no-fullscreen-ads.json" \
     --script "$scratch/$1.script" ${4:-} >"$scratch/$1.log" 2>&1) || { echo "the $1 run failed:"; tail -20 "$scratch/$1.log"; exit 1; }
}
into_level='wait 10.5\nclick Canvas/MainPanel/PlayButton\nwait 1\nclick Canvas/Levels/Level3\nwait 6\nwait 4.5\n'

for language in de ru; do
  run "menu-$language" "settings.language='$language'" "wait 10.5\nscreenshot $out/main-menu-$language.png\nquit\n"
  run "hud-$language" "settings.language='$language'" "${into_level}screenshot $out/hud-$language.png\nquit\n"
done
run controls "settings.language='de'" "wait 10.5\nclick Canvas/MainPanel/SettingsButton\nwait 3\nclick $settings_panel/ControlsTab\nframes 2\nclick $settings_panel/ControlsPage/UseKey\nframes 2\nscreenshot $out/settings-controls-rebinding.png\nquit\n"
run brightness "settings.brightness=140" "wait 10.5\nclick Canvas/MainPanel/SettingsButton\nwait 3\nclick $settings_panel/VideoTab\nframes 2\nscreenshot $out/settings-brightness-calibration.png\nquit\n"
for language in en de; do
  picture=settings-audio
  [ "$language" = en ] || picture+="-$language"
  run "audio-$language" "settings.language='$language' settings.captions=1 settings.ambienceVolume=70" "wait 10.5\nclick Canvas/MainPanel/SettingsButton\nwait 3\nscreenshot $out/$picture.png\nquit\n"
done
run hud-scale "settings.uiScale=150" "${into_level}screenshot $out/hud-ui-scale-150.png\nquit\n"
pause_settings=Canvas/PauseSettingsPanel/Content/Settings
run privacy "settings.personalisedAds=1" "wait 10.5\nclick Canvas/MainPanel/SettingsButton\nwait 3\nclick $settings_panel/PrivacyTab\nframes 2\nscreenshot $out/settings-privacy.png\nquit\n"
run privacy-pause-de "settings.language='de'" "${into_level}click Canvas/MainPanel/PauseButton\nwait 1\nclick Canvas/PausePanel/Content/SettingsButton\nwait 1\nclick $pause_settings/PrivacyTab\nframes 2\nscreenshot $out/settings-privacy-pause-de.png\nquit\n"

# The smallest window in the longest language: nothing cut, nothing over its neighbour.
small="--window-size 900x700"
fr="settings.language='fr'"
run menu-small "$fr" "wait 10.5\nscreenshot $out/main-menu-fr-900x700.png\nquit\n" "$small"
run levels-small "$fr" "wait 10.5\nclick Canvas/MainPanel/PlayButton\nwait 2\nscreenshot $out/level-selection-fr-900x700.png\nquit\n" "$small"
run hud-small "$fr" "${into_level}screenshot $out/hud-fr-900x700.png\nclick Canvas/MainPanel/PauseButton\nwait 2\nscreenshot $out/pause-fr-900x700.png\nquit\n" "$small"
for page in Audio Video Controls Accessibility; do
  run "settings-$page-small" "$fr" "wait 10.5\nclick Canvas/MainPanel/SettingsButton\nwait 3\nclick $settings_panel/${page}Tab\nframes 2\nscreenshot $out/settings-${page,,}-fr-900x700.png\nquit\n" "$small"
done
# High contrast: outlined texts over the world, and the focus frame bolder on the panel.
run hud-contrast "settings.highContrast=1" "${into_level}screenshot $out/hud-high-contrast.png\nquit\n"
run settings-contrast "settings.highContrast=1" "wait 10.5\nclick Canvas/MainPanel/SettingsButton\nwait 3\nclick $settings_panel/AccessibilityTab\nframes 2\npress down\nframes 2\npress down\nframes 2\nscreenshot $out/settings-high-contrast.png\nquit\n"
echo "pictures in $out"
