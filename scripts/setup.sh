#!/usr/bin/env bash
# Installs the Debian packages the game builds on, only those that are missing (clang for the
# fuzzers, clang-format and clang-tidy for the checks CI runs).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libepoxy-dev libglm-dev libbullet-dev librecast-dev
  libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core libstb-dev
  nlohmann-json3-dev libcurl4-openssl-dev libsqlite3-dev libpugixml-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xvfb xauth libgl1-mesa-dri libegl1 libgl1
  dpkg-dev file desktop-file-utils appstream
  clang clang-format clang-tidy
)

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
