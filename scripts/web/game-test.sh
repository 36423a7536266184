#!/usr/bin/env bash
# `make test-web`: builds the web site (scripts/web/build.sh) and drives it in headless Chromium as a
# phone, every driver in web/test/ in turn:
#   game.mjs --play   level 1 reached, played by touch from the trail replay of level 1
#                     (tools/trailreplay) to its win, level 2, and a reload back on level 2;
#   settings.mjs      the settings fetch against the desktop's settings server, answering and failing;
#   autoplay.mjs      ?autoplay&levels=1-40&seed=1 wins every level, and the saved store equals the
#                     desktop program's after the same run (compare_store.py);
#   any other *.mjs   run as `node DRIVER SITE` (browser.mjs is shared code, bench.mjs is `make bench`'s,
#                     smoke.mjs is scripts/web/smoke.sh's).
# The desktop tools come from BUILD (default build). Screenshots go to WEB_BUILD/level1.png and
# WEB_BUILD/win.png. A failing driver does not stop the others; any failure fails the whole.
#
#   scripts/web/game-test.sh            JOBS, CHROMIUM, BUILD and WEB_BUILD (default build-web)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=${BUILD:-$ROOT/build}
OUT=${WEB_BUILD:-$ROOT/build-web}
case "$OUT" in /*) ;; *) OUT=$ROOT/$OUT ;; esac
JOBS=${JOBS:-$(nproc)}
LEVELS=1-40

JOBS=$JOBS bash "$ROOT/scripts/web/build.sh" "$OUT"
[ -f "$BUILD/build.ninja" ] || cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD" -j "$JOBS" --target trailtown trailreplay settings-server
"$BUILD/tools/trailreplay/trailreplay" 0 "$OUT/level1.rec"

TEST_DIR=$ROOT/web/test
# npm ci again only when the lock file changed since the last install.
if ! cmp -s "$TEST_DIR/package-lock.json" "$TEST_DIR/node_modules/.package-lock.json.installed" 2>/dev/null; then
  (cd "$TEST_DIR" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$TEST_DIR/package-lock.json" "$TEST_DIR/node_modules/.package-lock.json.installed"
fi

failed=""
drive() {  # name, command...
  local name=$1 start=$SECONDS
  shift
  echo "== web test: $name"
  "$@" || failed="$failed $name"
  echo "web test: $name took $((SECONDS - start)) s"
}

autoplay() {  # levels A-B
  local levels=$1 desktop=$OUT/autoplay-desktop-$1 store=$OUT/autoplay-web-$1.sqlite
  rm -rf "$desktop" "$store"
  # (set -e does not reach into a function called under ||: each step's failure ends it here)
  "$BUILD/trailtown" --headless --autoplay --levels "$levels" --seed 1 --data-dir "$desktop" \
    --log-file "$desktop.log" >/dev/null &&
    node "$TEST_DIR/autoplay.mjs" "$OUT/site" "$store" --levels "$levels" --seed 1 &&
    python3 "$TEST_DIR/compare_store.py" "$store" "$desktop/prefs.sqlite"
}

drive game.mjs node "$TEST_DIR/game.mjs" "$OUT/site" --screenshot "$OUT/level1.png" --play "$OUT/level1.rec" \
  --walk-screenshot "$OUT/walk.png" --win-screenshot "$OUT/win.png"
drive settings.mjs node "$TEST_DIR/settings.mjs" "$OUT/site" "$BUILD/tools/settings-server/settings-server" \
  "$ROOT/tools/settings-server/apps.json"
drive autoplay.mjs autoplay "$LEVELS"
# Generated boards with every mechanism (gates, water and bridges, the bulldozer).
drive "autoplay.mjs (generated)" autoplay 161-200
for driver in "$TEST_DIR"/*.mjs; do
  case "$(basename "$driver")" in
    browser.mjs | bench.mjs | smoke.mjs | game.mjs | settings.mjs | autoplay.mjs) continue ;;
  esac
  drive "$(basename "$driver")" node "$driver" "$OUT/site"
done

if [ -n "$failed" ]; then
  echo "web test: FAILED:$failed" >&2
  exit 1
fi
echo "web test: every driver passed"
