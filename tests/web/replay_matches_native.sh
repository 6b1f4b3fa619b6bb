#!/usr/bin/env bash
# The web build plays as the native one does: for every scenario script, the replay tool built for
# node gives the very same state dumps, draws and sounds as the native tool, and the very same
# screenshots, byte for byte.
#
#   tests/web/replay_matches_native.sh NATIVE_REPLAY WEB_REPLAY_JS
#
# Screenshots are taken every 100 frames from the intro on, and at the script's last frame; the
# two tools run side by side.
set -euo pipefail
native=$1
web=$2
scenarios=$(cd "$(dirname "$0")/../scenarios" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run_web() { node --no-experimental-fetch "$web" "$@"; }

failed=0
shots=0
for script in "$scenarios"/*.script; do
  name=$(basename "$script" .script)
  # The session's options are written in the script's comments, as the scenario test reads them.
  args=()
  for option in $(sed -n 's/^#options //p' "$script"); do
    case $option in
      seed=* | field=* | tutorial=*) args+=("--${option%%=*}" "${option#*=}") ;;
      *) echo "$name: unknown option $option" >&2; exit 2 ;;
    esac
  done
  last=$(awk '$1 ~ /^[0-9]+$/ {n = $1} $1 == "#expect" || $1 == "#set" {if ($2 > n) n = $2} END {print n + 0}' "$script")
  frames=$((last + 30))
  args+=(--script "$script" --frames "$frames")
  pids=()
  for side in native web; do
    mkdir -p "$out/$side"
    shoot=()
    for ((f = 100; f <= frames; f += 100)); do shoot+=(--screenshot "$f:$out/$side/$name-$f.png"); done
    shoot+=(--screenshot "$frames:$out/$side/$name-$frames.png")
    if [ $side = native ]; then
      "$native" "${args[@]}" --dump all --draws all --sounds "${shoot[@]}" >"$out/$side/$name.json" &
    else
      run_web "${args[@]}" --dump all --draws all --sounds "${shoot[@]}" >"$out/$side/$name.json" &
    fi
    pids+=($!)
  done
  if ! wait "${pids[0]}" || ! wait "${pids[1]}"; then
    echo "$name: a replay tool failed" >&2
    failed=1
    continue
  fi
  if ! cmp -s "$out/native/$name.json" "$out/web/$name.json"; then
    echo "$name: the state, draws or sounds differ; first difference:" >&2
    diff <(tr ',' '\n' <"$out/native/$name.json") <(tr ',' '\n' <"$out/web/$name.json") | head -n 6 >&2  || true
    failed=1
  fi
  for png in "$out/native/$name"-*.png; do
    shots=$((shots + 1))
    if ! cmp -s "$png" "$out/web/$(basename "$png")"; then
      echo "$name: screenshot $(basename "$png") differs" >&2
      failed=1
    fi
  done
done
[ "$failed" -eq 0 ] || exit 1
echo "replay: every scenario's dumps, draws and sounds, and $shots screenshots, identical to native"
