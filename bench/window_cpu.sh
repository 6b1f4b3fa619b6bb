#!/usr/bin/env bash
# The game's own CPU time in a real X window (a virtual one, Xvfb), pacing and presenting
# included: the share of one core it takes, averaged over SECONDS from AFTER seconds after the
# launch (3 is within the intro; 25 is the main menu over its field, the scene drawn longest).
#   bench/window_cpu.sh BUILD_DIR [SECONDS] [RENDER_DRIVER] [AFTER]
# RENDER_DRIVER "software" gives our own software renderer; empty lets SDL choose.
set -euo pipefail
game="$1/src/quendrabel"
seconds="${2:-10}"
driver="${3:-}"
after_s="${4:-3}"
source "$(dirname "$0")/../tools/scripts/x_session.sh"
start_x || { cat "$x_tmp/xvfb.err" >&2; exit 1; }
SDL_RENDER_DRIVER=$driver SDL_AUDIODRIVER=dummy "$game" > /dev/null 2>&1 &
game_pid=$!
sleep "$after_s"
ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" -v a="$after_s" -v d="${driver:-as SDL chooses}" \
  'BEGIN { printf "renderer %s: %.1f %% of one core over %d s from %d s, %.2f ms a frame at 60 frames a second\n", d, 100 * t / hz / s, s, a, 1000 * t / hz / s / 60 }'
