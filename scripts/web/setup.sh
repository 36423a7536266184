#!/usr/bin/env bash
# Installs every Debian package the web build needs: the compiler, the browser its tests drive, what
# building the libraries from Debian's sources takes, and the encoders of the sounds (Ogg Vorbis)
# and the trailers (VP9 WebM).
# Idempotent and quiet when everything is already there (scripts/apt-install.sh).
set -euo pipefail

PACKAGES=(
  emscripten node-acorn chromium tcl ninja-build cmake make dpkg-dev xz-utils gzip python3
  libfast-float-dev fonts-dejavu-core vorbis-tools ffmpeg
)
# Any Node.js will do for npm; take Debian's only when there is none.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  PACKAGES+=(nodejs npm)
fi

exec bash "$(dirname "$0")/../apt-install.sh" "web setup" "${PACKAGES[@]}"
