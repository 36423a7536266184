#!/usr/bin/env bash
# make-docs.sh [BUILD]: the SDK's API reference, generated with Doxygen from the headers the package
# installs (the list in cmake/HalcyraPackage.cmake), into BUILD/docs/api/ (default build/). Prints how
# many public members have no documentation (a count, not a failure); fails when Doxygen reports an
# error or does not finish.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
out="$build/docs/api"

bash "$root/scripts/apt-install.sh" "make docs" doxygen

# The header lists: set(HALCYRA_SDK_HEADERS ...) and set(HALCYRA_STANDIN_HEADERS ...), up to the ")".
headers=$(awk '
  /^set\(HALCYRA_(SDK|STANDIN)_HEADERS/ { inList = 1; sub(/^set\(HALCYRA_[A-Z]+_HEADERS/, "") }
  inList { done = sub(/\).*/, ""); print; if (done) inList = 0 }
' "$root/cmake/HalcyraPackage.cmake")
inputs=""
count=0
for header in $headers; do
  [ -f "$root/$header" ] || { echo "make docs: $header is listed for installing but missing" >&2; exit 1; }
  inputs="$inputs \"$root/$header\""
  count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "make docs: no installed headers found in cmake/HalcyraPackage.cmake" >&2; exit 1; }
version=$(sed -n 's/.*constexpr std::string_view VERSION = "\([0-9.]*\)";.*/\1/p' "$root/sdk/core/Halcyra.h")

rm -rf "$out"
mkdir -p "$out"
warnings="$out/warnings.log"
# The fixed settings, then what depends on this checkout.
{
  cat "$root/docs/sdk/Doxyfile"
  echo "PROJECT_NUMBER = $version"
  echo "INPUT = $inputs \"$root/docs/sdk/api-mainpage.md\""
  echo "USE_MDFILE_AS_MAINPAGE = \"$root/docs/sdk/api-mainpage.md\""
  echo "STRIP_FROM_PATH = \"$root\""
  echo "STRIP_FROM_INC_PATH = \"$root\""
  echo "OUTPUT_DIRECTORY = \"$out\""
  echo "WARN_LOGFILE = \"$warnings\""
} | (cd "$root" && doxygen - 2>>"$warnings") || {
  echo "make docs: doxygen failed" >&2
  cat "$warnings" >&2 || true
  exit 1
}

# Doxygen exits 0 after most errors; its log says.
if grep -qi 'error:' "$warnings"; then
  echo "make docs: doxygen reported $(grep -ci 'error:' "$warnings") errors ($warnings), the first:" >&2
  grep -i 'error:' "$warnings" | head -20 >&2
  exit 1
fi
undocumented=$(grep -c 'is not documented' "$warnings" || true)
other=$(grep -c 'warning:' "$warnings" || true)
echo "make docs: $out/html/index.html from $count headers (Halcyra $version)"
echo "make docs: $undocumented public members without documentation, $((other - undocumented)) other warnings ($warnings)"
