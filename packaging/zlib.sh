# Sourced by the cross builds, which compile zlib by hand: its own CMake build wants a Windows
# resource file that Debian's source leaves out. Its recipe is part of each build's cache key.
#   zlib_build SRC BUILD PREFIX JOBS AR CC [CFLAG...]
#       compiles the library in SRC with CC and its flags, JOBS files at once, the objects in
#       BUILD; archives them with AR into PREFIX/lib/libz.a and installs the headers and a
#       pkg-config file beside it
zlib_build() {
  local src=$1 build=$2 prefix=$3 jobs=$4 ar=$5
  shift 5
  mkdir -p "$build" "$prefix/include" "$prefix/lib/pkgconfig"
  printf '%s\n' adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil |
    xargs -P "$jobs" -I{} "$@" -c "$src/{}.c" -o "$build/{}.o"
  "$ar" rcs "$prefix/lib/libz.a" "$build"/*.o
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  cat > "$prefix/lib/pkgconfig/zlib.pc" << PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: zlib
Description: zlib compression library
Version: $(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' "$src/zlib.h")
Libs: -L\${libdir} -lz
Cflags: -I\${includedir}
PC
}
