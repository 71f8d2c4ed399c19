#!/usr/bin/env bash
# The layers' include rules, checked by text: the engine (src/platform) includes nothing of the game
# or the application, and game code (core, level, ui, ads, sound, analytics, scenes) nothing of the
# application. Project headers are included as "folder/..." from src/, so the first folder names
# the layer. Prints each offending line as file:line: include; fails if there is any. Within the
# game, each folder stands on a floor and includes only the floors below it (game-floors.py).
set -euo pipefail
cd "$(dirname "$0")/.."

game='core|level|ui|ads|sound|analytics|scenes'
found=0
report() {  # $1: what the rule is, then grep's file:line:text lines on stdin
  local rule=$1 lines
  lines=$(cat)
  [ -n "$lines" ] || return 0
  echo "check-layers: $rule:"
  sed 's/^/  /' <<<"$lines"
  found=$((found + $(wc -l <<<"$lines")))
}

include='[[:space:]]*#[[:space:]]*include[[:space:]]*"'
includes() { grep -rnE --include='*.h' --include='*.cpp' "^$include$1" "${@:2}" || true; }

# Quoted includes are the project's own; the engine's all start with platform/.
report "the engine (src/platform) includes files outside it" \
  < <(includes '' src/platform | grep -vE ":[0-9]+:$include"'platform/' || true)
report "game code includes the application (src/app)" \
  < <(includes 'app/' $(for f in ${game//|/ }; do [ -d "src/$f" ] && echo "src/$f"; done))
# A relative include ("../x.h") would slip past the folder rules; none are allowed under src/.
report "relative includes under src/ (include from src/ as \"folder/File.h\")" < <(includes '\.\./' src)

report "a game folder includes one on a floor above it" < <(python3 scripts/game-floors.py || true)

if [ $found -gt 0 ]; then
  echo "check-layers: $found includes cross a layer" >&2
  exit 1
fi
echo "check-layers: the engine includes only itself, game code does not include the application, and no game folder includes one above it"
