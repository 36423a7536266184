#!/usr/bin/env bash
# Runs every libFuzzer target once on each of its seed and regression inputs, whole and without mutation,
# under the sanitizers of the fuzz build: make test's check that the targets still build and that no
# input crashes, hangs or draws a sanitizer report. Logs go to BUILD/fuzz-logs/replay-<target>.log.
#   bash tests/fuzz/replay.sh BUILD
set -u
build=${1:?usage: replay.sh BUILD}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$build/fuzz-logs"
status=0
for dir in "$here"/corpus/*/; do
  t=$(basename "$dir")
  bin="$build/fuzz/$t"
  log="$build/fuzz-logs/replay-$t.log"
  if [ ! -x "$bin" ]; then
    echo "$t: FAILED, missing $bin (build the fuzz_targets target)"
    status=1
    continue
  fi
  mapfile -t inputs < <(find "$here/corpus/$t" "$here/regressions/$t" -type f 2>/dev/null | sort)
  # A replay with nothing to replay would pass while checking nothing.
  if [ ${#inputs[@]} -eq 0 ]; then
    echo "$t: FAILED, no inputs"
    status=1
    continue
  fi
  # Inputs given as files run whole: a corpus folder would be cut to -max_len.
  "$bin" -timeout=60 -rss_limit_mb=2048 "${inputs[@]}" >"$log" 2>&1
  rc=$?
  ran=$(grep -c '^Executed ' "$log")
  if [ $rc -ne 0 ] || [ "$ran" -ne ${#inputs[@]} ] || grep -q 'SUMMARY: [A-Za-z]*Sanitizer\|runtime error:' "$log"; then
    echo "$t: FAILED (exit $rc, $ran of ${#inputs[@]} inputs ran), log $log:"
    tail -n 30 "$log"
    status=1
  else
    echo "$t: ok, ${#inputs[@]} inputs"
  fi
done
exit $status
