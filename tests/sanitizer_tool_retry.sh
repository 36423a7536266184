#!/usr/bin/env bash
# Runs a test program of the ASan build; when LeakSanitizer itself crashes at the program's exit, after
# every test passed, runs it once more. GCC 12's LeakSanitizer with glibc 2.36 now and then reads a bogus
# dynamic-TLS range that the GL and font libraries leave ("Tracer caught signal 11") and dies: a fault of
# the tool, not of the test. A real leak report, any other sanitizer report or a failed test fails at once.
set -uo pipefail
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2; do
  "$@" >"$out" 2>"$err"
  rc=$?
  cat "$out"
  cat "$err" >&2
  if [ "$rc" -eq 0 ] || [ "$attempt" -eq 2 ]; then exit "$rc"; fi
  if ! grep -q "Tracer caught signal" "$err" || ! grep -q "LeakSanitizer has encountered a fatal error" "$err" ||
    grep -q "ERROR: LeakSanitizer: detected memory leaks\|ERROR: AddressSanitizer\|runtime error:" "$err" ||
    grep -q "^\[  FAILED  \]" "$out" || ! grep -q "^\[  PASSED  \]" "$out"; then
    exit "$rc"
  fi
  echo "sanitizer_tool_retry: LeakSanitizer's tracer crashed after the tests passed; running once more" >&2
done
