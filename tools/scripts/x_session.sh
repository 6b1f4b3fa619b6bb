# Sourced by the scripts that run the game in an X server of their own (Xvfb):
#   x_tmp      a folder of the session's own
#   start_x [WxH]  starts the server (a screen of 1280x1024 unless given) on whatever display
#              number is free and exports DISPLAY; fails, with the server's own words in
#              $x_tmp/xvfb.err, if it does not start
#   start_wm   starts a small window manager (openbox) on that server, for tests of a framed
#              window; fails if it is not installed or does not take the screen
#   game_pid   set to the game's process, to have it stopped with the server at exit
#   game_ends TRIES  waits up to TRIES twentieths of a second for the game to end; then sets
#              game_rc to its status and clears game_pid, or fails if it is still running
# and the window watcher below.
x_tmp=$(mktemp -d)
game_pid=
xvfb_pid=
wm_pid=
end_x_session() {
  [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2> /dev/null
  [ -n "${x_watch_pid:-}" ] && kill "$x_watch_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
  wait 2> /dev/null
  rm -rf "$x_tmp"
}
trap end_x_session EXIT
start_x() {
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp 3> "$x_tmp/display" 2> "$x_tmp/xvfb.err" &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$x_tmp/display" ] && break; sleep 0.1; done
  [ -s "$x_tmp/display" ] || return 1
  export DISPLAY=:$(head -1 "$x_tmp/display")
}
start_wm() {
  command -v openbox > /dev/null || return 1
  # A home of its own: instances started side by side would otherwise share one cache and config.
  mkdir -p "$x_tmp/wm_home"
  HOME=$x_tmp/wm_home XDG_CONFIG_HOME=$x_tmp/wm_home XDG_CACHE_HOME=$x_tmp/wm_home openbox --sm-disable \
    > "$x_tmp/wm.log" 2>&1 &
  wm_pid=$!
  # Ready once it has claimed the screen: the EWMH check window it sets on the root.
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && return 0
    kill -0 "$wm_pid" 2> /dev/null || return 1
    sleep 0.1
  done
  return 1
}
# build_x_watch  compiles $x_tmp/x_watch, which prints a line for each top-level window created
#                ("create NS WINDOW WxH"), mapped ("map NS WINDOW") and first drawn into ("drawn
#                NS WINDOW", through the DAMAGE extension), NS being the wall clock in nanoseconds,
#                until it is stopped. Start it before the game to see the game's windows. (SDL
#                makes a 1x1 window of its own, never mapped, when it loads OpenGL.)
build_x_watch() {
  cat > "$x_tmp/x_watch.c" <<'WATCH'
#include <X11/Xlib.h>
#include <stdio.h>
#include <time.h>
/* The DAMAGE extension's client calls, declared here: its development header is not needed. */
typedef XID Damage;
Bool XDamageQueryExtension(Display*, int*, int*);
Damage XDamageCreate(Display*, Drawable, int);
static void say(const char* what, Window w, int width, int height) {
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  printf("%s %lld %lu %dx%d\n", what, (long long)t.tv_sec * 1000000000LL + t.tv_nsec, (unsigned long)w, width, height);
  fflush(stdout);
}
/* A window may be gone by the time it is watched: such errors are expected. */
static int ignore(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;
}
int main(void) {
  Display* d = XOpenDisplay(NULL);
  if (!d) return 1;
  XSetErrorHandler(ignore);
  int damage_event = 0, damage_error = 0;
  const Bool damage = XDamageQueryExtension(d, &damage_event, &damage_error);
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  printf("ready 0 0\n");
  fflush(stdout);
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == CreateNotify && !e.xcreatewindow.override_redirect) {
      say("create", e.xcreatewindow.window, e.xcreatewindow.width, e.xcreatewindow.height);
      if (damage) XDamageCreate(d, e.xcreatewindow.window, 3 /* one report until cleared */);
    } else if (e.type == MapNotify && !e.xmap.override_redirect) {
      say("map", e.xmap.window, 0, 0);
    } else if (damage && e.type == damage_event) {
      say("drawn", ((XAnyEvent*)&e)->window, 0, 0);
    }
  }
}
WATCH
  cc -O1 -o "$x_tmp/x_watch" "$x_tmp/x_watch.c" -lX11 -l:libXdamage.so.1 2> "$x_tmp/x_watch.err"
}
# start_x_watch FILE  starts the watcher (built first if need be) writing to FILE, and returns
#                     once it listens; x_watch_pid is stopped with the server at exit.
x_watch_pid=
start_x_watch() {
  [ -x "$x_tmp/x_watch" ] || build_x_watch || return 1
  "$x_tmp/x_watch" > "$1" &
  x_watch_pid=$!
  for _ in $(seq 50); do grep -q '^ready' "$1" 2> /dev/null && return 0; sleep 0.02; done
  return 1
}
game_ends() {
  for _ in $(seq "$1"); do
    kill -0 "$game_pid" 2> /dev/null || break
    sleep 0.05
  done
  kill -0 "$game_pid" 2> /dev/null && return 1
  game_rc=0
  wait "$game_pid" || game_rc=$?
  game_pid=
}
