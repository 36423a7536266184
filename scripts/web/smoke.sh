#!/usr/bin/env bash
# Builds web/smoke against the web prefix (scripts/web/deps.sh builds it when needed) and drives it in
# headless Chromium as a phone (web/test/smoke.mjs): WebGL 2 context, libraries, a tap. Built twice:
# by hand with em++, and through the prefix's web-deps.cmake.
#
#   scripts/web/smoke.sh           build and run
#   scripts/web/smoke.sh --build   build only
#
# OUT sets the output folder (default build-web/smoke), SMOKE_OPT the optimisation level (default -Oz).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
OUT=${OUT:-$ROOT/build-web/smoke}
SMOKE_OPT=${SMOKE_OPT:--Oz}
RUN=1
for arg in "$@"; do
  case "$arg" in
    --build) RUN=0 ;;
    -h | --help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "${BASH_SOURCE[0]}"; exit 0 ;;
    *) echo "web smoke: unknown argument '$arg'" >&2; exit 2 ;;
  esac
done

PREFIX=$("$ROOT/scripts/web/deps.sh")
mkdir -p "$OUT"

# emscripten's JS optimiser needs Debian's acorn, which a Node.js from elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

size() { stat -c %s "$1"; }
gz() { gzip -9 -c "$1" | wc -c; }
report() {
  echo "web smoke: built $1 ($SMOKE_OPT): smoke.wasm $(size "$1/smoke.wasm") B ($(gz "$1/smoke.wasm") gzip)," \
    "smoke.js $(size "$1/smoke.js") B ($(gz "$1/smoke.js") gzip)"
}

# By hand with em++: every SDL2 header from the prefix's one SDL2 folder, ahead of emcc's SDL 1 ones.
LIB=$PREFIX/lib
mkdir -p "$OUT/em++"
em++ -std=c++20 "$SMOKE_OPT" -Wall -Wextra -Werror \
  -I"$PREFIX/include/SDL2" -I"$PREFIX/include" -I"$PREFIX/include/freetype2" -I"$PREFIX/include/bullet" \
  "$ROOT/web/smoke/smoke.cpp" \
  "$LIB/libSDL2_ttf.a" "$LIB/libSDL2_mixer.a" "$LIB/libfreetype.a" "$LIB/libSDL2.a" \
  "$LIB/libBulletDynamics.a" "$LIB/libBulletCollision.a" "$LIB/libLinearMath.a" \
  "$LIB/libsqlite3.a" "$LIB/libdouble-conversion.a" \
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 \
  -o "$OUT/em++/smoke.js"
cp "$ROOT/web/smoke/index.html" "$OUT/em++/index.html"
report "$OUT/em++"

# Through the prefix's web-deps.cmake, as the game's own web build will link.
emcmake cmake -S "$ROOT/web/smoke" -B "$OUT/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_FLAGS_RELEASE=$SMOKE_OPT" "-DCMAKE_EXE_LINKER_FLAGS_RELEASE=$SMOKE_OPT" \
  "-DTRAILTOWN_WEB_DEPS=$PREFIX" >"$OUT/cmake-configure.log" 2>&1 ||
  { cat "$OUT/cmake-configure.log" >&2; exit 1; }
cmake --build "$OUT/cmake" -j "${JOBS:-4}" >&2
report "$OUT/cmake"

[ "$RUN" -eq 1 ] || exit 0
TEST_DIR=$ROOT/web/test
# npm ci again only when the lock file changed since the last install.
if ! cmp -s "$TEST_DIR/package-lock.json" "$TEST_DIR/node_modules/.package-lock.json.installed" 2>/dev/null; then
  (cd "$TEST_DIR" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$TEST_DIR/package-lock.json" "$TEST_DIR/node_modules/.package-lock.json.installed"
fi
node "$TEST_DIR/smoke.mjs" "$OUT/em++"
node "$TEST_DIR/smoke.mjs" "$OUT/cmake"
