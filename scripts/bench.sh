#!/usr/bin/env bash
# Runs every benchmark binary under build/bench and writes JSON next to it, then a summary of medians
# and ratios (bench/report.py). frame_bench runs twice: on all cores and pinned to two; level_bench only
# pinned to two, in a window of its own X server (Xvfb, with the server on the same two cores).
set -euo pipefail
build="$1"
out="$build/bench"
found=0
run() {  # name, json file, command...
  local name="$1" json="$2"
  shift 2
  echo "== $name"
  "$@" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
       --benchmark_report_aggregates_only=true \
       --benchmark_out="$json" --benchmark_out_format=json
}
for b in "$out"/*_bench; do
  [ -x "$b" ] || continue
  found=1
  name="$(basename "$b")"
  if [ "$name" = level_bench ]; then
    run "$name (cores 0,1, Xvfb)" "$out/$name.json" taskset -c 0,1 xvfb-run -a -s "-screen 0 720x1280x24" "$b"
    continue
  fi
  run "$name" "$out/$name.json" "$b"
  if [ "$name" = frame_bench ]; then
    run "$name (cores 0,1)" "$out/${name}_2cores.json" taskset -c 0,1 "$b"
  fi
done
[ "$found" = 1 ] || { echo "no benchmarks built yet"; exit 0; }
# The system interpreter has the distribution's matplotlib (python3-matplotlib) for the plot.
py=/usr/bin/python3
[ -x "$py" ] || py=python3
"$py" "$(dirname "$0")/../bench/report.py" "$out" --plot "$out/ribbon-rebuild.png" | tee "$out/summary.md"
