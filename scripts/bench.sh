#!/usr/bin/env bash
# Runs every benchmark binary under build/bench and writes JSON next to it.
set -euo pipefail
build="$1"
found=0
for b in "$build"/bench/*_bench; do
  [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
       --benchmark_out="$build/bench/$(basename "$b").json" --benchmark_out_format=json
done
[ "$found" = 1 ] || echo "no benchmarks built yet"
