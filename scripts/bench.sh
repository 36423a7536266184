#!/usr/bin/env bash
# Runs every benchmark binary under build/bench and writes JSON next to it, then a summary of medians
# and ratios (bench/report.py). frame_bench runs twice: on all cores and pinned to two; level_bench only
# pinned to two, in a window of its own X server (Xvfb, with the server on the same two cores).
# Then the browser build's figures (web/test/bench.mjs) on five cores and on two, each beside an empty
# SDL + WebGL 2 page built the same way (bench/web/); skipped, saying why, when the web build cannot be
# made. WEB_BENCH=0 leaves that section out; WEB_CORES5 and WEB_CORES2 choose the cores.
set -euo pipefail
build="$1"
out="$build/bench"
root="$(cd "$(dirname "$0")/.." && pwd)"
found=0

web_bench() {
  local web="$root/build-web" log="$out/web-build.log" prefix
  mkdir -p "$out"
  echo "== web_bench"
  if ! bash "$root/scripts/web/build.sh" "$web" >"$log" 2>&1 ||
    ! prefix=$(bash "$root/scripts/web/deps.sh" 2>>"$log") ||
    ! NODE_PATH=/usr/share/nodejs emcmake cmake -S "$root/bench/web" -B "$web/bench-empty" -G Ninja \
      -DCMAKE_BUILD_TYPE=Release "-DTRAILTOWN_WEB_DEPS:PATH=$prefix" >>"$log" 2>&1 ||
    ! NODE_PATH=/usr/share/nodejs cmake --build "$web/bench-empty" >>"$log" 2>&1; then
    echo "web_bench: skipped: the web build could not be made (see $log)"
    return 0
  fi
  local tests="$root/web/test"
  if ! cmp -s "$tests/package-lock.json" "$tests/node_modules/.package-lock.json.installed" 2>/dev/null; then
    (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error) >>"$log" 2>&1 &&
      cp "$tests/package-lock.json" "$tests/node_modules/.package-lock.json.installed" ||
      { echo "web_bench: skipped: npm ci failed in web/test (see $log)"; return 0; }
  fi
  local cores label
  for cores in "${WEB_CORES5:-9-13}" "${WEB_CORES2:-12-13}"; do
    label="cores $cores"
    taskset -c "$cores" node "$tests/bench.mjs" "$web/site" "$web/bench-empty/site" --label "$label" \
      --json "$out/web_bench_cores_$cores.json" | tee -a "$out/web_bench.md" || echo "web_bench ($label): FAILED"
  done
}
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
rm -f "$out/web_bench.md"
[ "${WEB_BENCH:-1}" = 0 ] || web_bench
[ "$found" = 1 ] || { echo "no benchmarks built yet"; exit 0; }
# The system interpreter has the distribution's matplotlib (python3-matplotlib) for the plot.
py=/usr/bin/python3
[ -x "$py" ] || py=python3
"$py" "$(dirname "$0")/../bench/report.py" "$out" --plot "$out/ribbon-rebuild.png" | tee "$out/summary.md"
[ ! -f "$out/web_bench.md" ] || cat "$out/web_bench.md" >>"$out/summary.md"
