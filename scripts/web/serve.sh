#!/usr/bin/env bash
# Serves the browser build's site on 127.0.0.1 (never another address) until stopped, and prints
# the address to open.
#
#   scripts/web/serve.sh [SITE] [PORT]     defaults: build-web/site, 8000
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
SITE=${1:-$ROOT/build-web/site}
PORT=${2:-${PORT:-8000}}
[ -f "$SITE/index.html" ] || { echo "web serve: $SITE has no index.html: run 'make web' first" >&2; exit 1; }
echo "web serve: http://127.0.0.1:$PORT/ (Ctrl+C stops)"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$SITE"
