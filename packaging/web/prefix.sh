#!/usr/bin/env bash
# Builds the libraries the web release links (SDL2, libpng, zlib, libogg, libvorbis)
# from Debian's source packages with Emscripten, into a prefix kept outside the clone and named by
# the versions that went into it, so that a second build finds it ready. Prints the prefix.
#
#   packaging/web/prefix.sh            the prefix, built if it is not there yet
#   packaging/web/prefix.sh --key      only the name it would have
#
# QUENDRABEL_WEB_CACHE sets the folder that holds the prefixes (by default the user's cache).
# Emscripten and dpkg-dev must be in place already, and a deb-src entry (build.sh sees to them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../zlib.sh"

cache=${QUENDRABEL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quendrabel/web}
jobs=${QUENDRABEL_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}
sources=(libsdl2 libpng1.6 zlib libogg libvorbis)

# The unpacked source of a package.
src() { echo "$work/src/$1"; }

# Every configure runs through emcmake; the checks only compile (linking a test program through
# emcc costs half a second each, and SDL makes some three hundred of them).
em_cmake() {
  local name=$1 dir=$2
  shift 2
  emcmake cmake -S "$dir" -B "$work/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_PREFIX_PATH="$stage" -DCMAKE_FIND_ROOT_PATH="$stage" \
    -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY -DBUILD_SHARED_LIBS=OFF "$@"
}
em_build() {
  cmake --build "$work/build/$1" -j "$jobs" ${2:+--target "$2"}
}

build_zlib() {
  zlib_build "$(src zlib)" "$work/build/zlib" "$stage" "$jobs" emar emcc -O3 -DHAVE_UNISTD_H -DHAVE_STDARG_H
}

build_png() {
  em_cmake png "$(src libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF \
    -DZLIB_INCLUDE_DIR="$stage/include" -DZLIB_LIBRARY="$stage/lib/libz.a"
  em_build png
  cmake --install "$work/build/png"
  # The unversioned name, which its install makes only for shared builds.
  ln -sf libpng16.pc "$stage/lib/pkgconfig/libpng.pc"
}

build_ogg() {
  # Its type-size checks read the compiled object, which a WebAssembly object does not answer:
  # the sizes are those of wasm32, given here.
  local sizes=() t
  for t in INT16:2 UINT16:2 U_INT16:2 INT32:4 UINT32:4 U_INT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
    sizes+=("-D${t%%:*}_SIZE=${t##*:}" "-DHAVE_${t%%:*}_SIZE=TRUE")
  done
  em_cmake ogg "$(src libogg)" -DINSTALL_DOCS=OFF "${sizes[@]}"
  em_build ogg
  cmake --install "$work/build/ogg"
}

build_vorbis() {
  em_cmake vorbis "$(src libvorbis)" -DOGG_INCLUDE_DIR="$stage/include" -DOGG_LIBRARY="$stage/lib/libogg.a"
  em_build vorbis
  cmake --install "$work/build/vorbis"
}

build_sdl() {
  # What the game uses: video (the canvas, WebGL through OpenGL ES 2), events, audio, timers and
  # the renderer. No threads: the page has no shared memory without special headers.
  em_cmake sdl "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_CCACHE=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_ATOMIC=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
    -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF \
    -DSDL_FILESYSTEM=OFF -DSDL_LOADSO=OFF -DSDL_CPUINFO=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF \
    -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL_OPENGL=OFF -DSDL2_DISABLE_SDL2MAIN=ON
  em_build sdl
  cmake --install "$work/build/sdl"
}

# One library's steps, run by the build below in a process of its own, so that the first command
# that fails stops them: the work and install folders come from the build.
if [ "${1:-}" = --step ]; then
  work=$QUENDRABEL_PREFIX_WORK
  stage=$QUENDRABEL_PREFIX_STAGE
  "build_$2"
  exit 0
fi

# The exact source versions apt would fetch, read from the names of their .dsc files, with the
# compiler's version and the recipes' own contents: any change to them makes a new prefix.
source "$here/../debian_sources.sh"
key_material() {
  debian_sources_names "${sources[@]}"
  emcc --version | head -n 1
  sha256sum "$here/prefix.sh" "$here/../zlib.sh" | cut -d' ' -f1
}
material=$(key_material)
if [ "$(grep -c '\.dsc$' <<<"$material")" -ne ${#sources[@]} ]; then
  echo "prefix.sh: apt cannot fetch the source of every library (${sources[*]});" \
    "is there a deb-src entry? build.sh makes one" >&2
  exit 1
fi
key=$(sha256sum <<<"$material" | cut -c1-16)
prefix=$cache/prefix-$key
if [ "${1:-}" = --key ]; then
  echo "$prefix"
  exit 0
fi
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# Installed straight into the prefix, which counts as built only once its mark is written last:
# an interrupted build is begun again. Sources and build trees stay in a scratch folder. Two
# builds at once take turns, and the second finds the first's prefix.
mkdir -p "$cache"
exec 9>"$cache/prefix.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
work=$(mktemp -d "$cache/work-XXXXXX")
trap 'rm -rf "$work"' EXIT
stage=$prefix
rm -rf "$stage"
mkdir -p "$stage" "$work/src" "$work/build" "$work/log"
echo "Building the web libraries into $prefix (logs in $work/log while it runs)" >&2

debian_sources_fetch "$work/src" "${sources[@]}"
export QUENDRABEL_PREFIX_WORK=$work QUENDRABEL_PREFIX_STAGE=$stage

# Builds the libraries in turn, each with its output in its log, shown if it fails.
chain() {
  local lib
  for lib in "$@"; do
    if ! bash "$here/prefix.sh" --step "$lib" >"$work/log/$lib.log" 2>&1; then
      echo "prefix.sh: building $lib failed; the end of its log:" >&2
      tail -n 40 "$work/log/$lib.log" >&2
      return 1
    fi
  done
}
# SDL's configure alone takes minutes and runs one check at a time, so the two other chains
# build beside it.
chain sdl &
sdl_chain=$!
chain zlib png &
png_chain=$!
chain ogg vorbis &
ogg_chain=$!
failed=0
for chain in $sdl_chain $png_chain $ogg_chain; do wait "$chain" || failed=1; done
[ "$failed" -eq 0 ] || exit 1

# Every library here is static, so what each needs in turn must be linked too: the private
# requirements become public ones. Emscripten's C library has iconv itself.
sed -i 's/^Requires.private:/Requires:/' "$stage"/lib/pkgconfig/*.pc
sed -i 's/ -liconv//' "$stage/lib/pkgconfig/sdl2.pc"

echo "$material" >"$prefix/.complete"
# The prefixes of other versions are of no more use.
find "$cache" -mindepth 1 -maxdepth 1 -type d -name 'prefix-*' ! -path "$prefix" -exec rm -rf {} +
echo "$prefix"
