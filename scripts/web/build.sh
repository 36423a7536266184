#!/usr/bin/env bash
# Builds the game for the browser into BUILD/site/ (default build-web): index.html, trailtown.js,
# trailtown.wasm and trailtown.data (the content and the labels' font). Installs what is missing
# (scripts/web/setup.sh), builds or reuses the cached third-party libraries (scripts/web/deps.sh),
# configures once with emcmake and builds the program only; then prints the files' sizes, raw and gzip.
#
#   scripts/web/build.sh [BUILD]
#
# JOBS sets the parallelism (default: all cores).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=${1:-build-web}
case "$BUILD" in /*) ;; *) BUILD=$ROOT/$BUILD ;; esac
JOBS=${JOBS:-$(nproc)}

bash "$ROOT/scripts/web/setup.sh"
PREFIX=$(JOBS=$JOBS bash "$ROOT/scripts/web/deps.sh")
# emcc's JS optimiser needs Debian's acorn, which the machine's own node does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

mkdir -p "$BUILD"
LOG=$BUILD/configure.log
# Configured again when the prefix moved to a new key (new library versions).
if [ ! -f "$BUILD/build.ninja" ] || ! grep -qxF "TRAILTOWN_WEB_DEPS:PATH=$PREFIX" "$BUILD/CMakeCache.txt" 2>/dev/null; then
  emcmake cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRAILTOWN_WEB=ON \
    "-DTRAILTOWN_WEB_DEPS:PATH=$PREFIX" >"$LOG" 2>&1 || { cat "$LOG" >&2; exit 1; }
fi
cmake --build "$BUILD" -j "$JOBS"

SITE=$BUILD/site
for f in index.html trailtown.js trailtown.wasm trailtown.data; do
  [ -f "$SITE/$f" ] || { echo "web build: $SITE/$f was not made" >&2; exit 1; }
  printf 'web build: %-15s %10d B  %10d B gzip\n' "$f" "$(stat -c %s "$SITE/$f")" "$(gzip -9c "$SITE/$f" | wc -c)"
done
echo "web build: site in $SITE"
