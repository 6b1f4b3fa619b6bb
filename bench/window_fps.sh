#!/usr/bin/env bash
# Frames the game's window shows a second, counted from outside the game as the X server sees
# them (one DAMAGE report a present), in a virtual X server (Xvfb), with SDL's default choices
# unless the environment makes others; with its CPU share and its memory at the end.
#   bench/window_fps.sh GAME [SECONDS] [AFTER]
# GAME is the Linux executable, or a .exe, which is run under wine (WINEPREFIX as set, or wine's
# own). Counting starts AFTER seconds after the window appears (default 20: the main menu, the
# scene drawn longest) and lasts SECONDS (default 60). Prints the frames of each second, then
# the mean, the slowest second and the fastest one.
set -euo pipefail
game=$1
seconds=${2:-60}
after=${3:-20}
source "$(dirname "$0")/../tools/scripts/x_session.sh"
run=("$game")
case "$game" in
  *.exe)
    export WINEDEBUG=-all
    run=(wine "$game")
    ;;
esac

cat > "$x_tmp/count.c" << 'COUNT'
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
/* The DAMAGE extension's client calls, declared here: its development header is not needed. */
typedef XID Damage;
Bool XDamageQueryExtension(Display*, int*, int*);
Damage XDamageCreate(Display*, Drawable, int);
void XDamageSubtract(Display*, Damage, XID, XID);
static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}
int main(int argc, char** argv) {
  if (argc != 3) return 2;
  Display* d = XOpenDisplay(NULL);
  int event = 0, error = 0;
  if (!d || !XDamageQueryExtension(d, &event, &error)) return 1;
  const Window w = (Window)strtoul(argv[1], NULL, 0);
  const int seconds = atoi(argv[2]);
  /* One report each time the window goes from undamaged to damaged: taken back at once, so each
     present that draws into it reports again. */
  const Damage damage = XDamageCreate(d, w, 3 /* XDamageReportNonEmpty */);
  XSync(d, False);
  double second_ends = now() + 1;
  int frames = 0, done = 0;
  while (done < seconds) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == event) {
        XDamageSubtract(d, damage, None, None);
        ++frames;
      }
    }
    if (now() >= second_ends) {
      printf("%d\n", frames);
      fflush(stdout);
      frames = 0;
      ++done;
      second_ends += 1;
    }
    struct timespec nap = {0, 200000};
    nanosleep(&nap, NULL);
  }
  return 0;
}
COUNT
cc -O1 -o "$x_tmp/count" "$x_tmp/count.c" -lX11 -l:libXdamage.so.1

start_x || { cat "$x_tmp/xvfb.err" >&2; exit 1; }
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "${run[@]}" > /dev/null 2> "$x_tmp/game.err" &
game_pid=$!
wid=
for _ in $(seq 300); do
  wid=$(xdotool search --name Quendrabel 2> /dev/null | head -1 || true)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "no window named Quendrabel" >&2; cat "$x_tmp/game.err" >&2; exit 1; }
sleep "$after"
# Under wine the game's process is the one wine started, which becomes the .exe's; the wine
# server's own share is not counted.
ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
before=$(ticks)
"$x_tmp/count" "$wid" "$seconds" > "$x_tmp/frames"
used=$(($(ticks) - before))
rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$game_pid/status")
tr '\n' ' ' < "$x_tmp/frames"
echo
awk -v t="$used" -v hz="$(getconf CLK_TCK)" -v s="$seconds" -v rss="$rss" '
  { n += $1; if (NR == 1 || $1 < lo) lo = $1; if ($1 > hi) hi = $1 }
  END { printf "frames a second over %d s: mean %.2f, slowest second %d, fastest %d; CPU %.1f %% of one core; resident %.0f MB\n",
               NR, n / NR, lo, hi, 100 * t / hz / s, rss / 1024 }' "$x_tmp/frames"
