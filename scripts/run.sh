#!/usr/bin/env bash
# Starts the game. Without a display the program says so and runs headless.
set -euo pipefail
bin="$1"
shift
exec "$bin" "$@"
