#!/usr/bin/env bash
# The four fixed views of the look (the living room after the opening, the sofa seen from the
# remote, the shop in level 5, the street in level 7), each preset, drawn on a virtual display with
# Mesa's software renderer into docs/screenshots/, with each picture's mean luminance printed;
# then the world's close views (world_pictures: the goal objects, a door handle, a star, him at 3 m
# and 20 m, the caught sequence) as world-close-*.png, world-enemy-*.png and world-caught-*.png;
# then the ads' own video interstitial playing and still app-open ad (ad_pictures) as ad-*.png.
# Then moments of play (story-*.png): the level 2 back door's marker, the cue of his chase,
# level 9's shot by the E key, the pause panel over a fade, the shop's tables, level 7's hint and
# the shop's glass door before and as it slides open.
#   scripts/screenshots.sh BUILD_DIR [OUT_DIR] [PREFIX] [PRESETS...]
# PREFIX "before" with no presets takes the views as the build draws them without --quality.
set -euo pipefail
build=${1:-build}
out=${2:-docs/screenshots}
prefix=${3:-}
shift $(( $# > 3 ? 3 : $# ))
presets=("$@")
[ ${#presets[@]} -eq 0 ] && presets=(low medium high)
[ "$prefix" = before ] && presets=(default)
here=$(cd "$(dirname "$0")/.." && pwd)
game=$(realpath "$build/hideaway")
build_abs=$(realpath "$build")
mkdir -p "$out"
out=$(realpath "$out")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A player who has reached every level.
progress='{"LevelCompleted":9,"Coins":500,"TotalScores":0,"TotalStars":24,"LevelStars":[3,3,3,3,3,3,3,3,0,0],"FirstTime":false}'

into_level() {  # the level selection and the loading screen; level 0 skips its opening
  printf 'wait 10.5\nclick Canvas/MainPanel/PlayButton\nwait 1\nclick Canvas/Levels/Level%s\nwait 6\n' "$1"
  if [ "$1" = 0 ]; then printf 'click Canvas/SkipButton\n'; else printf 'wait 4\n'; fi
}

view_script() {  # name -> script on stdout, its screenshot into $2
  case $1 in
    living-room) into_level 0; printf 'wait 1\nscreenshot %s\nquit\n' "$2" ;;
    sofa) into_level 0
          printf 'walk Levels/Level0/Environment/Remote\nlook PlayerEnv/LivingRoom/Sofa\nframes 30\nscreenshot %s\nquit\n' "$2" ;;
    shop) into_level 5; printf 'wait 1\nscreenshot %s\nquit\n' "$2" ;;
    street) into_level 7; printf 'wait 1\nscreenshot %s\nquit\n' "$2" ;;
  esac
}

# Moments of play, at the default preset: what a player at the desk meets (story-*.png).
story_views=(back-door-marker chase-cue level9-shot pause-over-fade shop-tables level7-hint level7-door-shut
             level7-door-open)
story_script() {  # name -> script on stdout, its screenshot into $2
  case $1 in
    back-door-marker) into_level 2
          printf 'look PlayerEnv/Doors/BackDoor/Knob\nframes 20\nscreenshot %s\nquit\n' "$2" ;;
    chase-cue) into_level 2  # in his way across the room, facing where he comes from
          printf 'walk Levels/Level2/EnemyWaypoints/Point3\nlook Levels/Level2/EnemyWaypoints/Point1\n'
          printf 'wait until enemy near Player 3.9\nframes 6\nscreenshot %s\nquit\n' "$2" ;;
    level9-shot) into_level 9  # every use by the E key, the shot too
          printf 'walk OutsideEnv/VanSpot/Van\nlook OutsideEnv/VanSpot/Van\npress e\n'
          printf 'walk OutsideEnv/Park/IceCreamTruck\nlook OutsideEnv/Park/IceCreamTruck\npress e\nwait 4.6\n'
          printf 'walk Levels/Level9/Environment/Gun\nlook Levels/Level9/Environment/Gun\npress e\nwait 0.3\n'
          printf 'look Enemy/Body\npress e\nframes 2\nscreenshot %s\nquit\n' "$2" ;;
    level7-hint) into_level 7  # into the shop, then a bought hint for the diary
          printf 'walk OutsideEnv/Houses/IceCreamShop/FrontDoor\nlook OutsideEnv/Houses/IceCreamShop/FrontDoor\npress e\nwait 2.5\n'
          printf 'frames 5\npress h\nframes 5\nclick Canvas/HintPanel/Content/BuyHintButton\nframes 5\nscreenshot %s\nquit\n' "$2" ;;
    level7-door-shut) into_level 7  # the door in reach, and the shop's glass door slid aside by the use
          printf 'walk OutsideEnv/Houses/IceCreamShop/FrontDoor\nlook OutsideEnv/Houses/IceCreamShop/FrontDoor\n'
          printf 'frames 10\nscreenshot %s\nquit\n' "$2" ;;
    level7-door-open) into_level 7
          printf 'walk OutsideEnv/Houses/IceCreamShop/FrontDoor\nlook OutsideEnv/Houses/IceCreamShop/FrontDoor\npress e\n'
          printf 'wait 0.85\nscreenshot %s\nquit\n' "$2" ;;
    shop-tables) into_level 5
          printf 'look IceCreamEnv/Tables/Table1\nframes 10\nscreenshot %s\nquit\n' "$2" ;;
    pause-over-fade) into_level 5  # out of the shop: Esc while the street fades in
          printf 'walk Levels/Level5/Environment/StreetMap\nlook Levels/Level5/Environment/StreetMap\npress e\n'
          printf 'walk IceCreamEnv/Exits/ToStreet\nframes 10\npress escape\nframes 5\nscreenshot %s\nquit\n' "$2" ;;
  esac
}

# Close looks at single things, before and after a change to them (look-*.png, before-look-*.png):
# level 4's torch lighting the hall once taken, the TV, the kitchen's cabinets, the living room's
# window, the street's west and east ends, and far windows of the street on High.
look_views=(torch tv painting kitchen window street-west street-east far-windows)
look_preset() { [ "$1" = far-windows ] && echo high || echo default; }
look_script() {  # name -> script on stdout, its screenshot into $2
  case $1 in
    torch) into_level 4
          printf 'walk Levels/Level4/Environment/Torch\nlook Levels/Level4/Environment/Torch\npress e\nwait 1\n'
          printf 'look PlayerEnv/LivingRoom/Bookshelf\nframes 10\nscreenshot %s\nquit\n' "$2" ;;
    tv) into_level 0
          printf 'walk PlayerEnv/LivingRoom/TvStand\nlook PlayerEnv/LivingRoom/Tv\nframes 10\nscreenshot %s\nquit\n' "$2" ;;
    painting) into_level 0
          printf 'walk PlayerEnv/LivingRoom/Sofa\nlook PlayerEnv/LivingRoom/Picture\nframes 10\nscreenshot %s\nquit\n' "$2" ;;
    kitchen) into_level 0
          printf 'walk PlayerEnv/LivingRoom/Window\nlook PlayerEnv/LivingRoom/Kitchen\nframes 10\nscreenshot %s\nquit\n' "$2" ;;
    window) into_level 0
          printf 'walk PlayerEnv/LivingRoom/CoffeeTable\nlook PlayerEnv/LivingRoom/Window\nframes 10\nscreenshot %s\nquit\n' "$2" ;;
    street-west) into_level 7
          printf 'walk OutsideEnv/Parked/CarBlue\nlook OutsideEnv/WestEnd\nframes 10\nscreenshot %s\nquit\n' "$2" ;;
    street-east) into_level 7
          printf 'walk OutsideEnv/Houses/IceCreamShop/FrontDoor\nlook OutsideEnv/EastEnd\nframes 10\nscreenshot %s\nquit\n' "$2" ;;
    far-windows) into_level 7
          printf 'walk OutsideEnv/Parked/CarBlue\nlook OutsideEnv/Houses/Neighbour2\nframes 10\nscreenshot %s\nquit\n' "$2" ;;
  esac
}

run_view() {  # view preset file
  local data="$scratch/data-$1-$2"
  mkdir -p "$data"
  sqlite3 "$data/progress.sqlite" "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value);
    INSERT OR REPLACE INTO prefs VALUES('GameData', '$progress');"
  if [[ " ${story_views[*]} " == *" $1 "* ]]; then story_script "$1" "$3"
  elif [[ " ${look_views[*]} " == *" $1 "* ]]; then look_script "$1" "$3"
  else view_script "$1" "$3"; fi > "$scratch/$1.script"
  local quality=()
  [ "$2" != default ] && quality=(--quality "$2")
  (cd "$scratch" && "$game" --data-dir "$data" --seed 1 --config-url "file://$here/scripts/no-fullscreen-ads.json" \
     "${quality[@]}" --script "$scratch/$1.script" >"$scratch/$1-$2.log" 2>&1) || {
    echo "the $1 view ($2) failed:"; tail -20 "$scratch/$1-$2.log"; exit 1; }
}

export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
if [ -z "${HIDEAWAY_ON_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" env HIDEAWAY_ON_DISPLAY=1 "$0" "$build" "$out" "$prefix" "${presets[@]}"
fi

# STORY_ONLY=1 takes the moments of play alone; LOOKS_ONLY=1 the close looks alone (with PREFIX
# "before": as the build in BUILD_DIR draws them).
[ -n "${STORY_ONLY:-}${LOOKS_ONLY:-}" ] && presets=()
for preset in "${presets[@]}"; do
  for view in living-room sofa shop street; do
    name=${prefix:+$prefix-}$view${preset:+-$preset}
    [ "$preset" = default ] && name=$prefix-$view
    run_view "$view" "$preset" "$scratch/$name.png"
    # Quantised to a palette: the pictures stay small enough to keep in the repository.
    "${SCREENSHOT_CHECK:-$build_abs/screenshot_check}" "$scratch/$name.png" "$out/$name.png"
  done
done

if [ -z "${STORY_ONLY:-}" ]; then
  for view in "${look_views[@]}"; do
    name=${prefix:+$prefix-}look-$view
    run_view "$view" "$(look_preset "$view")" "$scratch/$name.png"
    "${SCREENSHOT_CHECK:-$build_abs/screenshot_check}" "$scratch/$name.png" "$out/$name.png"
  done
fi
[ -n "${LOOKS_ONLY:-}" ] && exit 0

# STORY_VIEWS="a b" takes only those moments.
[ -n "${STORY_VIEWS:-}" ] && read -r -a story_views <<<"$STORY_VIEWS"
if [ "$prefix" != before ]; then
  for view in "${story_views[@]}"; do
    run_view "$view" default "$scratch/story-$view.png"
    "${SCREENSHOT_CHECK:-$build_abs/screenshot_check}" "$scratch/story-$view.png" "$out/story-$view.png"
  done
fi

# The close views, at the default preset, unless only the "before" views were asked for.
if [ "$prefix" != before ] && [ -z "${STORY_ONLY:-}" ]; then
  cmake --build "$build" --target world_pictures >/dev/null
  views="$scratch/views"
  (cd "$scratch" && "$build_abs/world_pictures" "$views") || { echo "the close views failed"; exit 1; }
  for picture in "$views"/*.png; do cp "$picture" "$out/world-$(basename "$picture")"; done
fi

# The game's own video interstitial playing, and its still app-open ad (ad_pictures).
if [ "$prefix" != before ] && [ -z "${STORY_ONLY:-}" ]; then
  cmake --build "$build" --target ad_pictures >/dev/null
  ads="$scratch/ads"
  (cd "$scratch" && "$build_abs/ad_pictures" "$ads") || { echo "the ad pictures failed"; exit 1; }
  for picture in "$ads"/*.png; do cp "$picture" "$out/"; done
fi
