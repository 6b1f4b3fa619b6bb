#!/usr/bin/env bash
# The web release's checks, as CI runs them: the release built (packaging/web/build.sh), the
# replay tool built for node held to the native one over every scenario, and the page played in
# Debian's Chromium, headless, through puppeteer-core.
#
#   tests/web/run.sh NATIVE_BUILD
#
# NATIVE_BUILD is a native build of this tree (CI's build/ci): its replay tool is what the web
# build must match, and its generators make the web build's data. The release goes to
# build/web-release, the browser's screenshot to build/web-screenshot.png.
set -euo pipefail
if [ $# -ne 1 ] || [ ! -x "$1/tools/replay/quendrabel-replay" ]; then
  echo "usage: tests/web/run.sh NATIVE_BUILD   (a native build folder with its replay tool built)" >&2
  exit 2
fi
native=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
began=$(date +%s)

bash "$root/.ci/deps" browser
(cd "$here" && npm ci --no-audit --no-fund --loglevel=error)

release=$root/build/web-release
QUENDRABEL_NATIVE_BUILD=$native QUENDRABEL_WEB_TARGETS=quendrabel-replay "$root/packaging/web/build.sh" "$release"
built=$(date +%s)

"$here/replay_matches_native.sh" "$native/tools/replay/quendrabel-replay" \
  "$root/build/web/tools/replay/quendrabel-replay.js"
replayed=$(date +%s)

# The page from a server on this machine alone, at a port nobody else holds.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$root/packaging/web/serve.sh" "$release" "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  sleep 0.1
done
node "$here/browser_test.mjs" "http://127.0.0.1:$port/" "$root/build/web-screenshot.png"
played=$(date +%s)

size=$(stat -c %s "$release/quendrabel.wasm")
compressed=$(gzip -6 -c "$release/quendrabel.wasm" | wc -c)
echo "web: quendrabel.wasm $size bytes, $compressed gzipped; built in $((built - began)) s, replays" \
  "checked in $((replayed - built)) s, played in $((played - replayed)) s: $((played - began)) s in all"
