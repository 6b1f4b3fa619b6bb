#!/usr/bin/env bash
# The game executable in a real X server, driven the way a player does: watch the intro, START
# GAME, PLAY / RESUME, Escape, RETURN TO MENU, then the close box. Screenshots of each screen must
# show something, and the bars that name each screen must change where the screen changed and
# come back where it returned; the game must exit with status 0, having created and mapped one
# window, once.
set -uo pipefail
build=$1
source "$2/tools/scripts/x_session.sh"
game=$build/src/quendrabel
tmp=$x_tmp
fail() {
  echo "FAIL: $*" >&2
  [ -s "$tmp/game.err" ] && { echo "the game said:" >&2; cat "$tmp/game.err" >&2; }
  exit 1
}
started=$SECONDS
# The whole run stays within a minute, whatever hangs.
over_time() { [ $((SECONDS - started)) -gt 55 ]; }

for tool in Xvfb xdotool import compare convert cc; do
  command -v "$tool" > /dev/null || fail "$tool is not installed"
done
[ -x "$game" ] || fail "no game executable at $game"

# The close box: the window manager's request to close, which is what SDL reports as a close.
# There is no window manager here, so a small client sends it.
cat > "$tmp/close_window.c" <<'EOF'
#include <X11/Xlib.h>
#include <stdlib.h>
#include <string.h>
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Display* d = XOpenDisplay(NULL);
  if (!d) return 1;
  XEvent e;
  memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.window = (Window)strtoul(argv[1], NULL, 0);
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, e.xclient.window, False, NoEventMask, &e);
  XSync(d, False);
  XCloseDisplay(d);
  return 0;
}
EOF
cc -o "$tmp/close_window" "$tmp/close_window.c" -lX11 || fail "cannot build the window-closing helper"

start_x || fail "Xvfb did not start: $(cat "$tmp/xvfb.err")"
# Every top-level window created and mapped over the run: the game's one, once each.
start_x_watch "$tmp/windows" || fail "cannot watch the windows: $(cat "$tmp/x_watch.err" 2> /dev/null)"

# In a sanitizer build leaks are checked here too: the suppression file names the blocks D-Bus and
# Mesa keep until exit, so a leak of the game's own still fails. Mesa unloads its driver before the
# leak check, which would leave the driver's blocks unreachable and their stacks nameless, so
# dlclose is made to keep every library mapped.
sanitizer_env=()
if grep -q '^QUENDRABEL_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2> /dev/null; then
  printf 'int dlclose(void* handle) { (void)handle; return 0; }\n' > "$tmp/keep_mapped.c"
  cc -shared -fPIC -o "$tmp/keep_mapped.so" "$tmp/keep_mapped.c" || fail "cannot build the dlclose stand-in"
  sanitizer_env=(LD_PRELOAD="$tmp/keep_mapped.so"
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1:verify_asan_link_order=0"
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$2/tests/lsan.supp")
fi
env "${sanitizer_env[@]}" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" > /dev/null 2> "$tmp/game.err" &
game_pid=$!
wid=
for _ in $(seq 100); do
  wid=$(xdotool search --name Quendrabel 2> /dev/null | head -1)
  [ -n "$wid" ] && break
  kill -0 "$game_pid" 2> /dev/null || fail "the game ended before its window appeared"
  sleep 0.1
done
[ -n "$wid" ] || fail "no window named Quendrabel"
xdotool windowfocus --sync "$wid" 2> /dev/null || true

shot() { import -window "$wid" "$tmp/$1.png" 2> /dev/null || fail "cannot take the screenshot $1"; }
gray() { convert "$tmp/$1.png" -colorspace gray -format "%[fx:$2]" info:; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
# Two bars whose words tell the screens apart: START GAME's bar on the main menu, and RETURN TO
# MENU's bar on the game menu. Neither is lit by the pointer in the shots compared, and play shows
# only the board there.
start_bar=319x70+346+137
return_bar=319x67+346+388
# Pixels of a bar that differ clearly between two shots; the bar covers 21 000 or so.
bar_diff() {
  convert "$tmp/$1.png" -crop "$3" +repage "$tmp/a.png"
  convert "$tmp/$2.png" -crop "$3" +repage "$tmp/b.png"
  compare -metric AE -fuzz 10% "$tmp/a.png" "$tmp/b.png" null: 2>&1 | awk '{ printf "%d", $1 }'
}
# Shot $2 shows the bar of shot $1 (matches) or something else there (differs).
matches() { [ "$(bar_diff "$1" "$2" "$3")" -lt 1000 ]; }
differs() { [ "$(bar_diff "$1" "$2" "$3")" -gt 10000 ]; }

click() {
  xdotool mousemove --window "$wid" "$1" "$2" mousedown 1 sleep 0.15 mouseup 1 2> /dev/null
}
# Acts, then takes shots as `name` until the test "matches|differs REF BAR" holds for it, acting
# again now and then in case the game missed it; each act is harmless on the screen that follows.
act_until() {
  local name=$1 test=$2 ref=$3 bar=$4
  shift 4
  local tries=0
  while :; do
    over_time && fail "out of time waiting for $name"
    kill -0 "$game_pid" 2> /dev/null || fail "the game ended while waiting for $name"
    "$@"
    for _ in $(seq 10); do
      sleep 0.2
      shot "$name"
      if "$test" "$ref" "$name" "$bar"; then
        echo "$name: $test $ref ($(bar_diff "$ref" "$name" "$bar") pixels of the bar differ)"
        return 0
      fi
    done
    tries=$((tries + 1))
    [ $tries -ge 4 ] && fail "$name never $test $ref ($(bar_diff "$ref" "$name" "$bar") pixels of the bar differ)"
  done
}
escape() {
  xdotool windowfocus "$wid" keydown Escape sleep 0.1 keyup Escape 2> /dev/null
}

# The intro: dark, with its images fading in (start-up may take a few seconds first).
sleep 2
shot intro
until above "$(gray intro maxima)" 0.2; do
  over_time && fail "the intro never showed anything"
  kill -0 "$game_pid" 2> /dev/null || fail "the game ended during start-up"
  sleep 0.5
  shot intro
done
above 0.08 "$(gray intro mean)" || fail "the intro is not on a dark screen"
echo "intro: seen after $((SECONDS - started)) s"

# The main menu follows after about 14 seconds: the whole scene is drawn behind it.
shot menu
until above "$(gray menu mean)" 0.1; do
  over_time && fail "the main menu never appeared"
  kill -0 "$game_pid" 2> /dev/null || fail "the game ended during the intro"
  sleep 0.5
  shot menu
done
# START GAME waits for the menu's first quarter second.
sleep 0.6
shot menu
differs intro menu $start_bar || fail "the main menu looks like the intro"

act_until game_menu differs menu $start_bar click 505 171
act_until countdown differs game_menu $return_bar click 505 120
# 101 frames of countdown, then play.
sleep 2.2
shot playing
above "$(gray playing mean)" 0.1 || fail "the field in play is blank"
differs game_menu playing $return_bar || fail "the game menu is still shown in play"
act_until paused matches game_menu $return_bar escape
act_until menu_again matches menu $start_bar click 505 420
for s in game_menu paused menu_again; do
  above "$(gray $s mean)" 0.1 || fail "the $s screen is blank"
done

# The close box ends the game normally.
"$tmp/close_window" "$wid" || fail "cannot ask the window to close"
for _ in $(seq 100); do
  kill -0 "$game_pid" 2> /dev/null || break
  sleep 0.1
done
kill -0 "$game_pid" 2> /dev/null && fail "the game did not end when its window was closed"
wait "$game_pid"
rc=$?
game_pid=
[ $rc -eq 0 ] || fail "the game exited with status $rc"
# Windows of the game's size: SDL's own 1x1 window for asking OpenGL what it offers is not one.
created=$(grep -c '^create .* 1024x749$' "$tmp/windows")
mapped=$(grep -c '^map' "$tmp/windows")
[ "$created" -eq 1 ] && [ "$mapped" -eq 1 ] ||
  fail "the game's window was created $created times and mapped $mapped times, not once each"
echo "windows: created once, mapped once"
echo "window_play: ok in $((SECONDS - started)) s"
