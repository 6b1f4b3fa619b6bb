#!/usr/bin/env bash
# The game's libraries cross-built for 64-bit Windows from Debian's source packages, static, into
# a prefix kept outside the clone: ${XDG_CACHE_HOME:-~/.cache}/quendrabel/windows-libs-KEY, KEY
# naming the source packages' versions, the compiler and this recipe, so a second run only
# prints the prefix. Only what the game uses is built: SDL's video, events, timers, threads and
# audio (the game mixes and decodes its sounds itself), libpng, zlib, libogg and libvorbis with
# vorbisfile; no documents, tests or examples.
#   packaging/windows/libraries.sh     prints the prefix, building it first if need be
# JOBS sets the parallel jobs (the number of cores by default).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../debian_sources.sh"
source "$here/../zlib.sh"
packages=(zlib libpng1.6 libogg libvorbis libsdl2)
jobs=${JOBS:-$(nproc)}
toolchain=$here/mingw-w64.cmake

debian_sources_enable
key=$( (debian_sources_names "${packages[@]}"
  x86_64-w64-mingw32-gcc-posix -dumpfullversion
  dpkg-query -W -f '${Version}\n' mingw-w64-x86-64-dev
  cat "$0" "$toolchain" "$here/../zlib.sh") | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quendrabel
prefix=$cache/windows-libs-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
exec 9> "$cache/windows-libs.lock"
flock 9
# Another run may have built it while this one waited.
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
# Prefixes of older versions are of no more use.
rm -rf "$cache"/windows-libs-*/
work=$(mktemp -d "$cache/windows-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
started=$SECONDS
{
  echo "Cross-building the Windows libraries into $prefix"
  debian_sources_fetch "$work/src" "${packages[@]}"

  cross=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQUENDRABEL_WINDOWS_PREFIX="$prefix"
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF
    -Wno-dev --log-level=WARNING)
  build() { # NAME SOURCE_DIR CMAKE_OPTION...
    local name=$1 src=$2
    shift 2
    cmake -S "$src" -B "$work/build/$name" "${cross[@]}" "$@" > "$work/$name.log" ||
      { cat "$work/$name.log"; return 1; }
    cmake --build "$work/build/$name" -j "$jobs" > "$work/$name.build.log" ||
      { tail -50 "$work/$name.build.log"; return 1; }
    cmake --install "$work/build/$name" > /dev/null
  }

  zlib_build "$work/src/zlib" "$work/build/zlib" "$prefix" "$jobs" x86_64-w64-mingw32-ar \
    x86_64-w64-mingw32-gcc-posix -O2 -D_LARGEFILE64_SOURCE=1

  build libpng "$work/src/libpng1.6" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$prefix" -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=OFF
  build libogg "$work/src/libogg" -DINSTALL_DOCS=OFF
  build libvorbis "$work/src/libvorbis"

  # SDL: what the game's window, drawing, input, clock and sound need, and nothing for joysticks,
  # sensors, haptics, power or Vulkan. The Direct3D, OpenGL and software renderers stay, so that a
  # player's choice of renderer is honoured as on Linux.
  build sdl2 "$work/src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
    -DSDL2_DISABLE_SDL2MAIN=ON -DSDL2_DISABLE_UNINSTALL=ON \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_XINPUT=OFF \
    -DSDL_VULKAN=OFF -DSDL_OPENGLES=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF
  # The game's executable is the one that says it is a windowed program, not every program that
  # links SDL (the replay tool is one for the console); and it has its own main().
  sed -i -e 's/ -mwindows//g' -e 's/ -lSDL2main//g' "$prefix/lib/pkgconfig/sdl2.pc"

  touch "$prefix/.complete"
  echo "Windows libraries built in $((SECONDS - started)) s"
} >&2
echo "$prefix"
