#!/usr/bin/env bash
# Installs the Debian packages that are missing, and only those:
#   setup.sh          what building and playing the game needs (make run, make install)
#   setup.sh --dev    and the development tools: the test and benchmark libraries, the virtual
#                     display, the package checks and the clang tools (make test, make bench, CI)
set -euo pipefail

game_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libepoxy-dev libglm-dev libbullet-dev librecast-dev
  libopenal-dev libebur128-dev libvorbis-dev libsdl2-ttf-dev fonts-dejavu-core libstb-dev
  nlohmann-json3-dev libcurl4-openssl-dev libsqlite3-dev libpugixml-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  libgl1-mesa-dri libegl1 libgl1
  gettext
)
dev_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xvfb xauth
  dpkg-dev file desktop-file-utils appstream man-db lintian
  clang clang-format clang-tidy
)

packages=("${game_packages[@]}")
case "${1:-}" in
  --dev) packages+=("${dev_packages[@]}") ;;
  "") ;;
  *) echo "usage: setup.sh [--dev]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: need root or sudo to install ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
