#!/usr/bin/env bash
# Builds the web release: OUT_DIR/index.html, quendrabel.js and quendrabel.wasm, which any static
# web server serves as they are (packaging/web/serve.sh does, for a quick try).
#
#   packaging/web/build.sh OUT_DIR
#
# It installs what it needs with apt-get (Debian's Emscripten among it), builds the libraries from
# Debian's source packages once into a prefix outside the clone (prefix.sh), builds the game's
# generators natively and then the game with Emscripten. Set QUENDRABEL_NATIVE_BUILD to a native
# build folder of this tree to take its generators instead of making a build of its own.
# QUENDRABEL_WEB_TARGETS names further targets of the web build (the CI adds the replay tool).
set -euo pipefail
usage="usage: packaging/web/build.sh OUT_DIR"
if [ "${1:-}" = -h ] || [ "${1:-}" = --help ]; then
  echo "$usage"
  exit 0
fi
if [ $# -ne 1 ]; then
  echo "$usage" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
jobs=${QUENDRABEL_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}
export QUENDRABEL_JOBS=$jobs

# What the native build needs, Emscripten, and what fetches and unpacks Debian's sources.
bash "$root/.ci/deps" web

# Debian's source packages need a deb-src entry, made from the system's own entries if need be.
source "$here/../debian_sources.sh"
debian_sources_enable

# Emscripten's JavaScript tools load Debian's node modules (acorn among them), which a node that is
# not Debian's own does not look for by itself.
acorn=$(dpkg -L node-acorn 2>/dev/null | grep -m 1 '/acorn/package\.json$' || true)
[ -n "$acorn" ] && export NODE_PATH=$(dirname "$(dirname "$acorn")")${NODE_PATH:+:$NODE_PATH}

prefix=$(bash "$here/prefix.sh")

# The generators (art, sound, fields, icon) run at build time, so they come from a native build.
native=${QUENDRABEL_NATIVE_BUILD:-}
if [ -z "$native" ]; then
  native=$root/build/web-native
  cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENDRABEL_TESTS=OFF \
    -DQUENDRABEL_BENCH=OFF >/dev/null
fi
cmake --build "$native" -j "$jobs" --target quendrabel_generators

# Only the prefix's libraries: none of the machine's own may slip into the web build.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
web=$root/build/web
# Warnings are errors in CI, as in every build there.
emcmake cmake -S "$root" -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DQUENDRABEL_NATIVE_BUILD="$native" -DQUENDRABEL_TESTS=OFF -DQUENDRABEL_BENCH=OFF \
  -DQUENDRABEL_WERROR="$([ -n "${CI:-}" ] && echo ON || echo OFF)" >/dev/null
# shellcheck disable=SC2086
cmake --build "$web" -j "$jobs" --target quendrabel ${QUENDRABEL_WEB_TARGETS:-}

module=$web/src/platform/web
cp "$module/quendrabel.js" "$module/quendrabel.wasm" "$out/"
# The page knows the module's size, to show the download's progress even where the server
# compresses it and says only the compressed length; the game's icon is written into it.
sed -e "s/@WASM_BYTES@/$(stat -c %s "$out/quendrabel.wasm")/" \
  -e "s|@ICON_PNG_BASE64@|$(base64 -w 0 "$web/assets/app_icon/32.png")|" "$here/index.html" >"$out/index.html"
echo "The web release is in $out: packaging/web/serve.sh $out serves it"
