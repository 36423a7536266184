#!/usr/bin/env bash
# Installs every Debian package the web build needs: the compiler, the browser its tests drive, and
# what building the libraries from Debian's sources takes.
# Idempotent and quiet when everything is already there; apt-get update only when something is missing.
set -euo pipefail

PACKAGES=(
  emscripten node-acorn chromium tcl ninja-build cmake make dpkg-dev xz-utils gzip python3
  libfast-float-dev fonts-dejavu-core
)
# Any Node.js will do for npm; take Debian's only when there is none.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  PACKAGES+=(nodejs npm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "web setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# Other builds on the machine may hold the dpkg lock for a while.
APT_OPTS=(-o DPkg::Lock::Timeout=600)
$SUDO apt-get "${APT_OPTS[@]}" update -qq </dev/null
$SUDO apt-get "${APT_OPTS[@]}" install -y -qq --no-install-recommends "${missing[@]}" </dev/null
