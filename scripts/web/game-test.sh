#!/usr/bin/env bash
# Builds the web site (scripts/web/build.sh) and drives it in headless Chromium as a phone: level 1
# reached, then played by touch from the trail replay of level 1 (tools/trailreplay, from the desktop
# build in BUILD, default build) to its win, level 2 and a reload back on level 2; then the settings
# fetch against the desktop's settings server, answering and failing (settings.mjs). Screenshots go to
# build-web/level1.png and build-web/win.png.
#
#   scripts/web/game-test.sh            JOBS, CHROMIUM and BUILD as elsewhere
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=${BUILD:-$ROOT/build}
OUT=$ROOT/build-web
JOBS=${JOBS:-$(nproc)}

JOBS=$JOBS bash "$ROOT/scripts/web/build.sh" "$OUT"
[ -f "$BUILD/build.ninja" ] || cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD" -j "$JOBS" --target trailreplay settings-server
"$BUILD/tools/trailreplay/trailreplay" 0 "$OUT/level1.rec"

TEST_DIR=$ROOT/web/test
# npm ci again only when the lock file changed since the last install.
if ! cmp -s "$TEST_DIR/package-lock.json" "$TEST_DIR/node_modules/.package-lock.json.installed" 2>/dev/null; then
  (cd "$TEST_DIR" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$TEST_DIR/package-lock.json" "$TEST_DIR/node_modules/.package-lock.json.installed"
fi
node "$TEST_DIR/game.mjs" "$OUT/site" --screenshot "$OUT/level1.png" --play "$OUT/level1.rec" \
  --win-screenshot "$OUT/win.png"
node "$TEST_DIR/settings.mjs" "$OUT/site" "$BUILD/tools/settings-server/settings-server" \
  "$ROOT/tools/settings-server/apps.json"
