#!/bin/sh
# The settings sample compiled with pkg-config instead of CMake: build-with-pkg-config.sh PREFIX OUTPUT.
set -eu
cd "$(dirname "$0")"
prefix=$1
output=$2
# sample: pkg-config
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
"${CXX:-c++}" Settings.cpp -o "$output" $(pkg-config --cflags --libs halcyra)
# end sample: pkg-config
