#!/usr/bin/env bash
# The game's own CPU time in a real X window (a virtual one, Xvfb), pacing and presenting
# included: the share of one core it takes, averaged over SECONDS from AFTER seconds after the
# launch (3 is within the intro; 25 is the main menu over its field, the scene drawn longest).
#   bench/window_cpu.sh BUILD_DIR [SECONDS] [RENDER_DRIVER] [AFTER] [STATE]
# RENDER_DRIVER "software" gives our own software renderer; empty lets SDL choose. STATE is
#   shown       the window as it opens (the default)
#   minimised   minimised just before the measure (under a window manager; without one, hidden)
#   full_screen switched to full screen with F11 just before the measure
# WINDOW_SCREEN sets the screen's size (1280x1024 unless given), WINDOW_WM=1 runs a window
# manager (openbox).
set -euo pipefail
game="$1/src/quendrabel"
seconds="${2:-10}"
driver="${3:-}"
after_s="${4:-3}"
state="${5:-shown}"
source "$(dirname "$0")/../tools/scripts/x_session.sh"
start_x "${WINDOW_SCREEN:-1280x1024}" || { cat "$x_tmp/xvfb.err" >&2; exit 1; }
if [ "${WINDOW_WM:-0}" = 1 ]; then start_wm || { echo "no window manager (openbox)" >&2; exit 1; }; fi
SDL_RENDER_DRIVER=$driver SDL_AUDIODRIVER=dummy "$game" > /dev/null 2>&1 &
game_pid=$!
sleep "$after_s"
wid=$(xdotool search --name Quendrabel | head -1)
case "$state" in
  shown) ;;
  minimised)
    if [ "${WINDOW_WM:-0}" = 1 ]; then xdotool windowminimize --sync "$wid"; else xdotool windowunmap --sync "$wid"; fi
    sleep 1 ;;
  full_screen)
    xdotool windowfocus --sync "$wid" 2> /dev/null || true
    xdotool key F11
    sleep 1 ;;
  *) echo "unknown state $state" >&2; exit 2 ;;
esac
size=$(xwininfo -id "$wid" | awk '/^  Width/ { w = $NF } /^  Height/ { h = $NF } END { print w "x" h }')
ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" -v a="$after_s" -v d="${driver:-as SDL chooses}" \
  -v st="$state" -v sz="$size" -v sc="${WINDOW_SCREEN:-1280x1024}" \
  'BEGIN { printf "renderer %s, %s, window %s on %s: %.1f %% of one core over %d s from %d s", d, st, sz, sc, 100 * t / hz / s, s, a
    if (st != "minimised") printf ", %.2f ms a frame at 60 frames a second", 1000 * t / hz / s / 60
    printf "\n" }'
