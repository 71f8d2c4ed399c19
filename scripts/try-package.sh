#!/usr/bin/env bash
# Installs the built .deb with apt-get, plays level 0 headless with the installed game from an
# unrelated folder, then removes the package again. Needs root (or sudo); changes the system only
# for the time it runs, and refuses to touch an installation that was there before.
# Usage: try-package.sh hideaway_<version>_<arch>.deb
set -euo pipefail
deb=$(realpath "$1")
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if dpkg-query -W -f='${Status}' hideaway 2>/dev/null | grep -q "install ok installed"; then
  echo "try-package: hideaway is already installed here; not touching it" >&2
  exit 1
fi
scratch=$(mktemp -d)
cleanup() {
  DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -q hideaway >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap cleanup EXIT

DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "$deb" >"$scratch/apt.log" 2>&1 ||
  { cat "$scratch/apt.log"; exit 1; }
cd "$scratch"
[ -x /usr/games/hideaway ] || { echo "try-package: no /usr/games/hideaway"; exit 1; }
export PATH="$PATH:/usr/games"  # where Debian's own PATH has the games
hideaway --version
XDG_DATA_HOME="$scratch/xdg" hideaway --headless --autoplay 0 --seed 1 --data-dir "$scratch/data" \
  >"$scratch/out.txt" 2>"$scratch/err.txt" || { cat "$scratch/out.txt" "$scratch/err.txt"; exit 1; }
grep '^level 0: complete' "$scratch/out.txt" || { cat "$scratch/out.txt" "$scratch/err.txt"; exit 1; }
if grep -q 'HTTP GET' "$scratch/err.txt"; then cat "$scratch/err.txt"; exit 1; fi
echo "the package installed, played level 0 and is removed again"
