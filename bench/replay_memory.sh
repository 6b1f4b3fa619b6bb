#!/usr/bin/env bash
# The replay tool's peak memory over long runs: a game started from the menus, played until TIME
# UP and left there, the way a long recorded session spends most of its frames. The game stops
# both music tracks on every one of those frames, so memory that grows with the run shows here.
#   bench/replay_memory.sh BUILD_DIR [FRAMES...]      (default: 100000 2000000)
# Prints the peak resident set (from /usr/bin/time -v) for each run, without and with --sounds
# (whose output goes to /dev/null). Headless: no window is opened.
set -euo pipefail
replay=$1/tools/replay/quendrabel-replay
shift
[ $# -gt 0 ] || set -- 100000 2000000
[ -x "$replay" ] || { echo "no replay tool at $replay" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# START GAME, then PLAY / RESUME; the countdown and play follow, then TIME UP for the rest.
printf '851 mouse 505 171\n880 press left\n881 release left\n950 mouse 505 120\n980 press left\n981 release left\n' \
  > "$tmp/play.script"
for frames in "$@"; do
  for sounds in "" --sounds; do
    /usr/bin/time -v -o "$tmp/time" "$replay" --seed 3 --frames "$frames" --script "$tmp/play.script" \
      --dump "$frames" $sounds | grep -v '"op"' > "$tmp/out"
    grep -q '"screen_mode": 17' "$tmp/out" || { echo "the run did not end on TIME UP" >&2; exit 1; }
    awk -v frames="$frames" -v sounds="${sounds:-(no --sounds)}" '
      /Maximum resident set size/ { rss = $NF }
      /Elapsed \(wall clock\)/ { wall = $NF }
      END { printf "%9d frames %-14s peak RSS %7.1f MB, wall %s\n", frames, sounds, rss / 1024, wall }' "$tmp/time"
  done
done
