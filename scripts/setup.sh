#!/usr/bin/env bash
# Installs every Debian package Trail Town needs to build, test and run.
# Idempotent and quiet when everything is already there; apt-get update only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang clang-format libclang-rt-14-dev python3 python3-matplotlib
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libbullet-dev libsqlite3-dev
  nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libgtest-dev libgmock-dev
  libbenchmark-dev fonts-dejavu-core xvfb xauth xdotool libgl1-mesa-dri libegl-dev libstb-dev
  libimgui-dev libavformat-dev libavcodec-dev libswscale-dev libavutil-dev libssl-dev xdg-utils strace
  glslang-tools libexpat1-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq </dev/null
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
