#!/usr/bin/env bash
# The Windows release, cross-built on Debian 12:
#   packaging/windows/build.sh OUT_DIR
# writes OUT_DIR/quendrabel-VERSION-windows-x86_64.zip: quendrabel.exe (static, importing only
# DLLs that Windows itself ships), README.txt with the controls, and copyright.txt. It installs
# what it needs with apt-get (mingw-w64, wine, and what the native build needs), builds the
# generators natively in build/windows-host, the libraries from Debian's source packages into a
# cached prefix (packaging/windows/libraries.sh), and the game and the replay tool in
# build/windows. A second run is quick. JOBS sets the parallel jobs (the number of cores);
# NATIVE_BUILD names a native build of this tree to take the generators from instead (CI's own).
set -euo pipefail
[ $# -eq 1 ] || {
  echo "usage: packaging/windows/build.sh OUT_DIR" >&2
  exit 2
}
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
export JOBS=${JOBS:-$(nproc)}
host=${NATIVE_BUILD:+$(cd "$NATIVE_BUILD" && pwd)}
cross=$root/build/windows

bash "$root/.ci/deps" windows

# The generators, which the cross build runs.
if [ -z "$host" ]; then
  host=$root/build/windows-host
  cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENDRABEL_TESTS=OFF -DQUENDRABEL_BENCH=OFF \
    > /dev/null
fi
cmake --build "$host" -j "$JOBS" --target quendrabel_generators

prefix=$("$root/packaging/windows/libraries.sh")

cmake -S "$root" -B "$cross" -G Ninja --toolchain "$root/packaging/windows/mingw-w64.cmake" \
  -DQUENDRABEL_WINDOWS_PREFIX="$prefix" -DQUENDRABEL_NATIVE_BUILD="$host" -DCMAKE_BUILD_TYPE=Release \
  -DQUENDRABEL_TESTS=OFF -DQUENDRABEL_BENCH=OFF -DQUENDRABEL_WERROR="$([ -n "${CI:-}" ] && echo ON || echo OFF)" \
  > /dev/null
cmake --build "$cross" -j "$JOBS" --target quendrabel quendrabel-replay

# Only what every Windows has: a DLL of the mingw runtime or of a library would have to ship too.
system_dlls=" advapi32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll setupapi.dll
  shell32.dll user32.dll version.dll winmm.dll "
for exe in "$cross/src/quendrabel.exe" "$cross/tools/replay/quendrabel-replay.exe"; do
  for dll in $(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ { print tolower($3) }'); do
    case "$system_dlls" in
      *" $dll "*) ;;
      *)
        echo "$(basename "$exe") imports $dll, which Windows does not ship" >&2
        exit 1
        ;;
    esac
  done
done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$cross/CMakeCache.txt")
zip=$out/quendrabel-$version-windows-x86_64.zip
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
x86_64-w64-mingw32-strip -o "$stage/quendrabel.exe" "$cross/src/quendrabel.exe"
cp "$cross/packaging/windows/README.txt" "$cross/packaging/windows/copyright.txt" "$stage/"
rm -f "$zip"
(cd "$stage" && cmake -E tar cf "$zip" --format=zip quendrabel.exe README.txt copyright.txt)
echo "Wrote $zip ($(($(stat -c %s "$zip") / 1024)) KB)"
