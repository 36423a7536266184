#!/usr/bin/env bash
# Installs every Debian package Trail Town needs to build, test and run.
# Idempotent and quiet when everything is already there (scripts/apt-install.sh).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang clang-format libclang-rt-14-dev python3 python3-matplotlib
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libbullet-dev libsqlite3-dev
  nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libgtest-dev libgmock-dev
  libbenchmark-dev fonts-dejavu-core xvfb xauth xdotool libgl1-mesa-dri libegl-dev libstb-dev
  libimgui-dev libavformat-dev libavcodec-dev libswscale-dev libavutil-dev libssl-dev xdg-utils strace
  glslang-tools libexpat1-dev libfast-float-dev
)

exec bash "$(dirname "$0")/apt-install.sh" "setup" "${PACKAGES[@]}"
