#!/usr/bin/env bash
# Makes the screenshots that the metainfo names, from real frames of the game played from start-up
# by the replay tool: the main menu once the intro is over, and field 1 with an arrow on its way.
#   packaging/screenshots.sh BUILD_DIR      (writes docs/screenshots/*.png)
set -euo pipefail
replay=$1/tools/replay/quendrabel-replay
out=$(cd "$(dirname "$0")/.." && pwd)/docs/screenshots
mkdir -p "$out"
script=$(mktemp)
trap 'rm -f "$script"' EXIT
# START GAME, PLAY / RESUME, the countdown, then the arrow at (14, 6) fired left.
cat > "$script" << 'SCRIPT'
870 mouse 500 150
870 press left
872 release left
920 mouse 500 120
920 press left
921 release left
1030 mouse 688 280
1031 press left
1031 keydown Left
1032 release left
1032 keyup Left
1033 mouse 600 560
SCRIPT
"$replay" --seed 3 --field 1 --script "$script" --frames 1075 --screenshot 869:"$out/main_menu.png" \
  --screenshot 1075:"$out/field_in_play.png"
