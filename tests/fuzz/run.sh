#!/usr/bin/env bash
# Runs every fuzz target at once for SECONDS each (default 60), each on its own core.
# New inputs go to BUILD/fuzz-corpus/<target>; crashes to BUILD/fuzz-artifacts/. Exits non-zero on a finding.
#   bash tests/fuzz/run.sh BUILD [SECONDS] [TARGET...]
set -u
build=${1:?usage: run.sh BUILD [SECONDS] [TARGET...]}
seconds=${2:-60}
shift $(( $# >= 2 ? 2 : 1 ))
here=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$here"/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
mkdir -p "$build/fuzz-artifacts" "$build/fuzz-logs"
pids=()
for t in "${targets[@]}"; do
  bin="$build/fuzz/$t"
  [ -x "$bin" ] || { echo "missing $bin (build the fuzz_targets target)"; exit 2; }
  mkdir -p "$build/fuzz-corpus/$t"
  # Small inputs mutate fast; scenes need room for a few objects, prefs files for a few 512-byte pages.
  extra=(-max_len=16384)
  [ "$t" = scene_fuzz ] && extra=(-max_len=65536 -timeout=20)
  [ "$t" = prefs_store_fuzz ] && extra=(-max_len=8192)
  "$bin" "$build/fuzz-corpus/$t" "$here/corpus/$t" "$here/regressions/$t" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 "${extra[@]}" -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-artifacts/$t-" >"$build/fuzz-logs/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then result=ok; else result=FINDING; status=1; fi
  t=${targets[$i]}
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-logs/$t.log" | grep -o '[0-9]*$')
  echo "$t: $result, ${runs:-?} executions in ${seconds}s (log $build/fuzz-logs/$t.log)"
done
exit $status
