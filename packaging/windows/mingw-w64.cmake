# Cross-compiling for 64-bit Windows with Debian's mingw-w64, for the libraries of the prefix and
# for the game. The POSIX-threads compiler, since the win32-threads one has no std::mutex. Give the
# prefix of cross-built libraries as QUENDRABEL_WINDOWS_PREFIX; pkg-config then looks only there.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
if(QUENDRABEL_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${QUENDRABEL_WINDOWS_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${QUENDRABEL_WINDOWS_PREFIX})
  # Only the prefix's .pc files, never the build machine's, and with what static linking needs.
  set(ENV{PKG_CONFIG_LIBDIR} ${QUENDRABEL_WINDOWS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
  set(PKG_CONFIG_ARGN --static CACHE STRING "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained executable: the C++ runtime, libgcc and winpthreads linked in, so that it
# imports only what Windows itself ships.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
