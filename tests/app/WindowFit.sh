#!/usr/bin/env bash
# The real program on Xvfb screens of two sizes: the window opens at the largest 9:16 size that fits the
# screen, centred, or at the size --window gives; resized to a wide shape, the picture keeps its shape
# between bars and a click lands on the same button.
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

# screen, flags, expected "WxH at X,Y"
run_case() {
  local screen="$1" flags="$2" expected="$3" name
  name="$(echo "$screen $flags" | tr -c 'a-zA-Z0-9' '_')"
  export name flags expected
  xvfb-run -a -s "-screen 0 ${screen}x24" bash -c '
    set -euo pipefail
    log="$work/$name.log"
    # The sound device stays out of it: a missing one must not matter here.
    SDL_AUDIODRIVER=dummy "$bin" --scene Demo $flags --data-dir "$work/$name-data" --log-file "$log" \
        2>"$work/$name.stderr" &
    pid=$!
    wid=$(timeout 30 xdotool search --sync --onlyvisible --name "^Trail Town$" | head -n 1)
    geometry=$(xdotool getwindowgeometry "$wid" |
      sed -n "s/.*Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p; s/.*Geometry: \([0-9]*x[0-9]*\).*/\1/p" |
      tr "\n" " ")
    read -r x y size <<<"$geometry"
    kill -INT "$pid"
    wait "$pid"
    if [ "$size at $x,$y" != "$expected" ]; then
      echo "screen '"'"'$name'"'"': window is $size at $x,$y, expected $expected" >&2
      exit 1
    fi
  '
}

run_case 1280x800 "" "450x800 at 415,0"
run_case 1920x1080 "" "603x1072 at 658,4"
run_case 720x1280 "" "720x1280 at 0,0"
run_case 1280x800 "--window 500x400" "500x400 at 390,200"
run_case 1920x1080 "--window 1080x1920" "1080x1920 at 420,0"

# Resized to 1200x700 the picture is 393x700 with bars of 403 and 404 pixels at its sides. The Play
# button, 200 of 1280 units above the bottom, is then at about (600, 590); the same height in the left bar
# is no button.
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -euo pipefail
  log="$work/resize.log"
  wait_for() {
    for _ in $(seq 1 300); do
      grep -qF "$1" "$log" 2>/dev/null && return 0
      sleep 0.1
    done
    echo "never saw: $1" >&2
    return 1
  }
  SDL_AUDIODRIVER=dummy "$bin" --scene Demo --data-dir "$work/resize-data" --log-file "$log" \
      2>"$work/resize.stderr" &
  pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name "^Trail Town$" | head -n 1)
  wait_for "Scene loaded: Demo"
  xdotool windowmove --sync "$wid" 0 0
  xdotool windowsize --sync "$wid" 1200 700
  xdotool mousemove --window "$wid" 100 590 click 1
  wait_for "Pointer up at -303,109"
  xdotool mousemove --window "$wid" 600 590 click 1
  wait_for "Pointer up at 197,109"
  wait_for "Demo button clicked 1"
  kill -INT "$pid"
  wait "$pid"
  clicks=$(grep -c "^Demo button clicked" "$log" || true)
  if [ "$clicks" != 1 ]; then
    echo "after a click on a bar and one on the button: $clicks button clicks" >&2
    exit 1
  fi
'
echo "window fit: ok"
