#!/usr/bin/env bash
# Serves a web release (packaging/web/build.sh OUT_DIR) on this machine alone, for a quick try:
#
#   packaging/web/serve.sh OUT_DIR [PORT]      (8080 unless a port is given)
#
# Any static web server does as well; the page needs no special headers.
set -euo pipefail
usage="usage: packaging/web/serve.sh OUT_DIR [PORT]"
if [ "${1:-}" = -h ] || [ "${1:-}" = --help ]; then
  echo "$usage"
  exit 0
fi
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "$usage" >&2
  exit 2
fi
dir=$1
port=${2:-8080}
if [ ! -f "$dir/index.html" ] || [ ! -f "$dir/quendrabel.wasm" ]; then
  echo "serve.sh: $dir holds no web release; make one with packaging/web/build.sh $dir" >&2
  exit 2
fi
case $port in
  '' | *[!0-9]*) echo "serve.sh: the port must be a number, not '$port'" >&2; exit 2 ;;
esac
echo "Quendrabel on http://127.0.0.1:$port/ (Ctrl+C stops it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$dir"
