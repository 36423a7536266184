#!/usr/bin/env bash
# Builds the web build's third-party libraries with emscripten from Debian's own source packages
# (emscripten's ports are frozen in Debian's package) and installs them into one prefix in a cache
# outside the clone, keyed by the source versions, the compiler and this script. A second run with the
# same key builds nothing. Prints the prefix on stdout (everything else goes to stderr); the prefix
# holds web-deps.cmake for the CMake side.
#
#   scripts/web/deps.sh             build if needed, print the prefix
#   scripts/web/deps.sh --refresh   read Debian's source lists again first (new versions, new key)
#
# JOBS sets the build's parallelism (default: all cores); TRAILTOWN_CACHE moves the cache.
set -euo pipefail

usage() { awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "${BASH_SOURCE[0]}" >&2; }

REFRESH=0
for arg in "$@"; do
  case "$arg" in
    --refresh) REFRESH=1 ;;
    -h | --help) usage; exit 0 ;;
    *) echo "web deps: unknown argument '$arg'" >&2; usage; exit 2 ;;
  esac
done

JOBS=${JOBS:-$(nproc)}
CACHE_ROOT=${TRAILTOWN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/trailtown}
DEPS_ROOT=$CACHE_ROOT/web-deps
APT_DIR=$DEPS_ROOT/apt
SRC_DIR=$DEPS_ROOT/src
SELF=$(readlink -f "${BASH_SOURCE[0]}")
# Debian source package names. fast_float is header-only and comes from libfast-float-dev.
SOURCES=(libsdl2 bullet sqlite3 freetype libsdl2-ttf libsdl2-mixer double-conversion expat)
FAST_FLOAT_INCLUDE=/usr/include/fast_float
# One optimisation level for every library; the program's own link decides the rest.
OPT="-O2"

log() { echo "web deps: $*" >&2; }
die() {
  log "error: $*"
  exit 1
}

for tool in emcc emcmake emar cmake ninja apt-get dpkg-source tclsh make flock; do
  command -v "$tool" >/dev/null 2>&1 || die "'$tool' not found; run scripts/web/setup.sh"
done
[ -f "$FAST_FLOAT_INCLUDE/fast_float.h" ] || die "$FAST_FLOAT_INCLUDE missing; run scripts/web/setup.sh"
case "$JOBS" in '' | *[!0-9]* | 0) die "JOBS must be a positive number, not '$JOBS'" ;; esac

mkdir -p "$APT_DIR/lists/partial" "$SRC_DIR"

# apt reads only our own deb-src list and state: the system's lists stay as they are.
APT_OPTS=(
  -o "Dir::Etc::sourceparts=/nonexistent"
  -o "Dir::State::Lists=$APT_DIR/lists"
  -o "Dir::Cache=$APT_DIR/cache"
  -o "Dir::Cache::pkgcache="
  -o "Dir::Cache::srcpkgcache="
  -o "APT::Sandbox::User=$(id -un)"
)

write_source_list() {
  # Same mirrors as the machine's own binary packages, for sources.
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$APT_DIR/deb-src.sources"
    APT_OPTS+=(-o "Dir::Etc::sourcelist=$APT_DIR/deb-src.sources")
  elif [ -f /etc/apt/sources.list ] && grep -qE '^deb ' /etc/apt/sources.list; then
    sed -nE 's/^deb /deb-src /p' /etc/apt/sources.list >"$APT_DIR/deb-src.list"
    APT_OPTS+=(-o "Dir::Etc::sourcelist=$APT_DIR/deb-src.list")
  else
    die "no Debian apt sources found (/etc/apt/sources.list.d/debian.sources or /etc/apt/sources.list)"
  fi
}

# The lists are read under a shared hold of fd 8 and rewritten under an exclusive one.
have_lists() { compgen -G "$APT_DIR/lists/*Sources*" >/dev/null; }

# With "if-missing", leaves lists that another run read meanwhile.
update_lists() {
  if ! flock -n -x 8; then
    log "waiting for other runs to finish with the source lists"
    flock -x 8
  fi
  if [ "${1:-}" = if-missing ] && have_lists; then
    flock -s 8
    return
  fi
  log "reading Debian's source lists"
  # From scratch: apt keeps lists it already has while the mirror's Release is unchanged.
  rm -rf "$APT_DIR/lists"
  mkdir -p "$APT_DIR/lists/partial"
  apt-get "${APT_OPTS[@]}" -qq update </dev/null >&2 || die "apt-get update of the source lists failed"
  flock -s 8
}

# The .dsc files apt would fetch: name and hash, one a line. Their names carry the versions.
source_dscs() {
  apt-get "${APT_OPTS[@]}" source --print-uris "${SOURCES[@]}" </dev/null 2>"$APT_DIR/print-uris.err" |
    awk '$2 ~ /\.dsc$/ { print $2, $4 }'
}

resolve_key() {
  DSCS=$(source_dscs) || true
  if [ "$(printf '%s\n' "$DSCS" | grep -c '\.dsc')" -ne "${#SOURCES[@]}" ]; then
    return 1
  fi
  EMCC_VERSION=$(emcc --version | head -n 1)
  EMSCRIPTEN_PACKAGE=$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null || echo unknown)
  FAST_FLOAT_VERSION=$(dpkg-query -W -f='${Version}' libfast-float-dev 2>/dev/null || echo unknown)
  INPUTS=$(
    printf 'sources:\n%s\n' "$DSCS"
    printf 'emcc: %s\nemscripten package: %s\nfast_float: %s\n' \
      "$EMCC_VERSION" "$EMSCRIPTEN_PACKAGE" "$FAST_FLOAT_VERSION"
    printf 'deps.sh: %s\n' "$(sha256sum "$SELF" | cut -d' ' -f1)"
  )
  local emVersion
  emVersion=$(printf '%s' "$EMCC_VERSION" | grep -oE '[0-9]+\.[0-9]+\.[0-9]+' | head -n 1)
  KEY="em${emVersion:-unknown}-$(printf '%s' "$INPUTS" | sha256sum | cut -c1-16)"
  PREFIX=$DEPS_ROOT/$KEY
}

write_source_list
exec 8>"$APT_DIR/lists.lock"
flock -s 8
if [ "$REFRESH" -eq 1 ]; then
  update_lists
elif ! have_lists; then
  update_lists if-missing
fi
if ! resolve_key; then
  # Lists older than the mirror, or never read: read them once more.
  update_lists
  resolve_key || die "Debian has no source for some of: ${SOURCES[*]} ($(tr '\n' ' ' <"$APT_DIR/print-uris.err"))"
fi

if [ -f "$PREFIX/web-deps.cmake" ]; then
  log "cached: $PREFIX"
  echo "$PREFIX"
  exit 0
fi

# One build at a time per cache; a second caller waits, then finds the first one's result.
exec 9>"$DEPS_ROOT/.lock"
if ! flock -n 9; then
  log "waiting for another build of this cache to finish"
  flock 9
fi
if [ -f "$PREFIX/web-deps.cmake" ]; then
  log "cached: $PREFIX"
  echo "$PREFIX"
  exit 0
fi
# Builds that were killed leave their folders behind; the lock says none is running now.
rm -rf "$DEPS_ROOT"/.build-*
[ ! -e "$PREFIX" ] || rm -rf "$PREFIX" # an incomplete prefix from outside this script

START=$(date +%s)
WORK=$(mktemp -d "$DEPS_ROOT/.build-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
LOGS=$WORK/logs
mkdir -p "$LOGS" "$WORK/src" "$WORK/b"
# Installed under the final path inside a stage, moved into place in one rename when all is built,
# so an interrupted build is never mistaken for a finished one.
STAGE=$WORK/stage
PFX=$STAGE$PREFIX
mkdir -p "$PFX"

# Runs a step with its output in a log; shows the end of that log when the step fails.
step() {
  local name=$1
  shift
  if ! "$@" >>"$LOGS/$name.log" 2>&1; then
    log "error: $name failed: $*"
    tail -n 40 "$LOGS/$name.log" >&2
    exit 1
  fi
}

log "building $KEY with $JOBS jobs into $PREFIX"
log "fetching sources: $(printf '%s\n' "$DSCS" | cut -d' ' -f1 | tr '\n' ' ')"
fetch_sources() { (cd "$SRC_DIR" && apt-get "${APT_OPTS[@]}" -qq source --download-only "${SOURCES[@]}" </dev/null); }
if ! fetch_sources >>"$LOGS/fetch.log" 2>&1; then
  # The mirror moved on since the lists were read: read them again, which may change the key.
  if [ -z "${TRAILTOWN_WEB_DEPS_REFRESHED:-}" ]; then
    log "fetching failed ($(tail -n 1 "$LOGS/fetch.log")); reading the source lists again"
    rm -rf "$WORK"
    exec 8>&- 9>&-
    TRAILTOWN_WEB_DEPS_REFRESHED=1 exec bash "$SELF" --refresh
  fi
  die "fetching the source packages failed: $(tail -n 5 "$LOGS/fetch.log" | tr '\n' ' ')"
fi
flock -u 8

# Unpacks source package $1 (Debian's patches applied) and echoes its folder.
unpack() {
  local dsc
  dsc=$(printf '%s\n' "$DSCS" | cut -d' ' -f1 | grep -E "^$1_[^_]+\.dsc$") || die "no .dsc for $1"
  step "unpack-$1" dpkg-source -x "$SRC_DIR/$dsc" "$WORK/src/$1"
  echo "$WORK/src/$1"
}

CMAKE_COMMON=(
  -G Ninja
  -DCMAKE_BUILD_TYPE=Release
  "-DCMAKE_C_FLAGS_RELEASE=$OPT -DNDEBUG"
  "-DCMAKE_CXX_FLAGS_RELEASE=$OPT -DNDEBUG"
  "-DCMAKE_INSTALL_PREFIX=$PREFIX"
  # emscripten's toolchain file limits the find roots to its sysroot: add the stage to both.
  "-DCMAKE_PREFIX_PATH=$PFX"
  "-DCMAKE_FIND_ROOT_PATH=$PFX"
  -DBUILD_SHARED_LIBS=OFF
)

# Configures, builds and installs CMake project $2 under the name $1; the rest are its options.
cmake_project() {
  local name=$1 src=$2
  shift 2
  local t0
  t0=$(date +%s)
  step "$name" emcmake cmake -S "$src" -B "$WORK/b/$name" "${CMAKE_COMMON[@]}" "$@"
  step "$name" cmake --build "$WORK/b/$name" -j "$JOBS"
  step "$name" env DESTDIR="$STAGE" cmake --install "$WORK/b/$name"
  log "$name: $(($(date +%s) - t0)) s"
}

SDL2_SRC=$(unpack libsdl2)
cmake_project sdl2 "$SDL2_SRC" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# emcc's own SDL 1 headers are on its search path: every SDL2 header has to sit in the one folder.
[ -f "$PFX/include/SDL2/SDL_config.h" ] || die "SDL2 installed no SDL_config.h"

FREETYPE_SRC=$(unpack freetype)
cmake_project freetype "$FREETYPE_SRC" \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

TTF_SRC=$(unpack libsdl2-ttf)
cmake_project sdl2-ttf "$TTF_SRC" \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

# WAV is always in; OGG through the bundled stb_vorbis; every other format off.
MIXER_SRC=$(unpack libsdl2-mixer)
cmake_project sdl2-mixer "$MIXER_SRC" \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF \
  -DSDL2MIXER_SAMPLES=OFF

# std::to_chars for doubles is missing from emscripten's libc++: this gives shortest round-trip output.
DC_SRC=$(unpack double-conversion)
cmake_project double-conversion "$DC_SRC" -DBUILD_TESTING=OFF

# Expat: the Android stand-in's preferences reader. Debian's patches test `XML_DTD == 1`, as its
# autotools build defines it; the CMake template defines it empty, so give it the value.
EXPAT_SRC=$(unpack expat)
sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD @XML_DTD@/' "$EXPAT_SRC/expat/expat_config.h.cmake"
cmake_project expat "$EXPAT_SRC/expat" -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF \
  -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_PKGCONFIG=OFF

# Bullet: only the three libraries the game links, installed by hand (its install rule wants all).
BULLET_SRC=$(unpack bullet)
t0=$(date +%s)
step bullet emcmake cmake -S "$BULLET_SRC" -B "$WORK/b/bullet" "${CMAKE_COMMON[@]}" \
  -DBUILD_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF
step bullet cmake --build "$WORK/b/bullet" -j "$JOBS" --target BulletDynamics BulletCollision LinearMath
mkdir -p "$PFX/include/bullet" "$PFX/lib"
(cd "$BULLET_SRC/src" && find . -name '*.h' -exec cp --parents {} "$PFX/include/bullet/" \;)
for lib in BulletDynamics BulletCollision LinearMath; do
  found=$(find "$WORK/b/bullet" -name "lib$lib.a" | head -n 1)
  [ -n "$found" ] || die "bullet built no lib$lib.a"
  cp "$found" "$PFX/lib/"
done
log "bullet: $(($(date +%s) - t0)) s"

# SQLite: Debian ships the full tree; its configure (host compiler, needs tclsh) makes the amalgamation.
SQLITE_SRC=$(unpack sqlite3)
t0=$(date +%s)
mkdir -p "$WORK/b/sqlite"
step sqlite sh -c "cd '$WORK/b/sqlite' && '$SQLITE_SRC/configure' --disable-tcl && make sqlite3.c"
step sqlite emcc $OPT -DNDEBUG -c "$WORK/b/sqlite/sqlite3.c" -o "$WORK/b/sqlite/sqlite3.o" \
  -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION
step sqlite emar rcs "$PFX/lib/libsqlite3.a" "$WORK/b/sqlite/sqlite3.o"
cp "$WORK/b/sqlite/sqlite3.h" "$WORK/b/sqlite/sqlite3ext.h" "$PFX/include/"
log "sqlite: $(($(date +%s) - t0)) s"

# fast_float (float parsing, also missing from emscripten's libc++): header-only, from Debian's package.
cp -r "$FAST_FLOAT_INCLUDE" "$PFX/include/"

for lib in SDL2 SDL2_ttf SDL2_mixer freetype double-conversion expat BulletDynamics BulletCollision LinearMath sqlite3; do
  [ -f "$PFX/lib/lib$lib.a" ] || die "lib$lib.a missing from the prefix after the build"
done

printf '%s\n' "$INPUTS" >"$PFX/versions.txt"
cat >"$PFX/web-deps.cmake" <<'CMAKE'
# Written by scripts/web/deps.sh: the web build's third-party libraries, built with emscripten.
# Include it from a build configured with emcmake; it defines the same targets the desktop build
# finds, pointing at this folder (which may move: paths are taken from where this file is).
get_filename_component(TRAILTOWN_WEB_DEPS_PREFIX "${CMAKE_CURRENT_LIST_DIR}" ABSOLUTE)
set(_twd "${TRAILTOWN_WEB_DEPS_PREFIX}")

function(_trailtown_web_lib target file includes links)
  if(NOT TARGET ${target})
    add_library(${target} STATIC IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${_twd}/lib/${file}")
    set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${includes}")
    set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES "${links}")
  endif()
endfunction()

# Every SDL2 header, SDL2_ttf's and SDL2_mixer's included, from one folder: emcc's own SDL 1 headers
# are on its search path and would be picked up otherwise.
_trailtown_web_lib(SDL2::SDL2 libSDL2.a "${_twd}/include/SDL2;${_twd}/include" "")
_trailtown_web_lib(Freetype::Freetype libfreetype.a "${_twd}/include/freetype2" "")
_trailtown_web_lib(SDL2_ttf::SDL2_ttf libSDL2_ttf.a "" "SDL2::SDL2;Freetype::Freetype")
_trailtown_web_lib(SDL2_mixer::SDL2_mixer libSDL2_mixer.a "" "SDL2::SDL2")
_trailtown_web_lib(SQLite::SQLite3 libsqlite3.a "${_twd}/include" "")
_trailtown_web_lib(double-conversion::double-conversion libdouble-conversion.a "${_twd}/include" "")
_trailtown_web_lib(EXPAT::EXPAT libexpat.a "${_twd}/include" "")
if(NOT TARGET trailtown_web_fast_float)
  add_library(trailtown_web_fast_float INTERFACE IMPORTED GLOBAL)
  set_target_properties(trailtown_web_fast_float PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_twd}/include")
endif()

# As CMake's FindBullet module gives them on the desktop.
set(BULLET_FOUND TRUE)
set(BULLET_INCLUDE_DIRS "${_twd}/include/bullet")
set(BULLET_LIBRARIES
  "${_twd}/lib/libBulletDynamics.a" "${_twd}/lib/libBulletCollision.a" "${_twd}/lib/libLinearMath.a")
unset(_twd)
CMAKE

mv -T "$PFX" "$PREFIX"
log "built $KEY in $(($(date +%s) - START)) s"
echo "$PREFIX"
