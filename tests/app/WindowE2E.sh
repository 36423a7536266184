#!/usr/bin/env bash
# The real program in a real X window (Xvfb): a click on the demo button reaches its listener, a drag
# reaches the pointer state, and replaying the recorded input headless gives the same lines.
set -euo pipefail
bin="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"

if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "xvfb-run or xdotool missing (scripts/setup.sh installs them)" >&2
  exit 1
fi

export work bin

xvfb-run -a -s "-screen 0 720x1280x24" bash -c '
  set -euo pipefail
  # Waits (bounded) until the log holds a line; the program runs at its own pace on a busy machine.
  wait_for() {
    for _ in $(seq 1 300); do
      grep -qF "$1" "$work/log.txt" 2>/dev/null && return 0
      sleep 0.1
    done
    echo "never saw: $1" >&2
    return 1
  }
  "$bin" --scene Demo --data-dir "$work/data" --log-file "$work/log.txt" --record "$work/input.txt" \
      --seed 3 2>"$work/stderr.txt" &
  pid=$!
  wid=$(timeout 30 xdotool search --sync --name "^Trail Town$" | head -n 1)
  wait_for "Initializing MaxSDK" || true
  xdotool mousemove --window "$wid" 360 1080 click 1
  wait_for "Demo button clicked 1"
  xdotool mousemove --window "$wid" 100 300 mousedown 1
  wait_for "Pointer down at 100,979"
  xdotool mousemove --window "$wid" 150 350
  wait_for "Pointer held at 150,929"
  xdotool mousemove --window "$wid" 200 400
  wait_for "Pointer held at 200,879"
  xdotool mouseup 1
  wait_for "Pointer up at 200,879"
  kill -INT "$pid"
  wait "$pid"
'

grep -E "^(Demo|Pointer)" "$work/log.txt" > "$work/live.txt"
"$bin" --headless --scene Demo --replay "$work/input.txt" --data-dir "$work/replay-data" \
    --log-file "$work/replay-log.txt" --seed 3 2>/dev/null
grep -E "^(Demo|Pointer)" "$work/replay-log.txt" > "$work/replayed.txt"
if ! diff -u "$work/live.txt" "$work/replayed.txt"; then
  echo "replay did not reproduce the live run's lines" >&2
  exit 1
fi
echo "window end-to-end: ok ($(wc -l < "$work/live.txt") input lines reproduced)"
