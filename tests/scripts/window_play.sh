#!/usr/bin/env bash
# The game executable in a real X server, driven the way a player does: watch the intro, START
# GAME, PLAY / RESUME, Escape, PLAY / RESUME, the window taken away and back, RETURN TO MENU, then
# the close box. Screenshots of each screen must show something, and the bars that name each
# screen must change where the screen changed and come back where it returned; the game must exit
# with status 0, having created one window, once.
#
# START GAME's click and the Escape in play are as short as a tap (press and release with nothing
# between) and must act the first time. The window, frame included, must lie within the screen
# with the game's shape; every shot is scaled back to the game's 1024x749 before it is compared.
# The environment chooses the desktop:
#   WINDOW_SCREEN  the screen's size (1280x1024 unless given)
#   WINDOW_WM      1: under a window manager (openbox), which frames the window and minimises it
#   WINDOW_FULL    1: F11 to full screen and back in the game menu, checking both sizes, and the
#                  click on RETURN TO MENU made in full screen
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

screen=${WINDOW_SCREEN:-1280x1024}
screen_w=${screen%x*}
screen_h=${screen#*x}
for tool in Xvfb xdotool xwininfo xprop import compare convert cc; do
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

start_x "$screen" || fail "Xvfb did not start: $(cat "$tmp/xvfb.err")"
if [ "${WINDOW_WM:-0}" = 1 ]; then
  start_wm || fail "the window manager did not start (is openbox installed?): $(cat "$tmp/wm.log" 2> /dev/null)"
fi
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

# The window's place and size: x y w h of its inside, and its frame's left right top bottom.
geometry() {
  xwininfo -id "$wid" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^  Width/ { w = $NF } /^  Height/ { h = $NF } END { print x, y, w, h }'
}
frame() {
  xprop -id "$wid" _NET_FRAME_EXTENTS 2> /dev/null | awk -F' = ' 'NF == 2 { gsub(",", "", $2); print $2; f = 1 }
    END { if (!f) print "0 0 0 0" }'
}
# Where the game's surface lies in the window, as the game scales it: x y w h.
view() {
  read -r _ _ w h < <(geometry)
  awk -v w="$w" -v h="$h" 'function round(v) { return int(v + 0.5) }
    BEGIN { k = w / 1024; if (h / 749 < k) k = h / 749; vw = round(1024 * k); vh = round(749 * k)
      print int((w - vw) / 2), int((h - vh) / 2), vw, vh }'
}
# A point of the game's surface as a point of the window.
to_window() {
  read -r vx vy vw vh < <(view)
  awk -v x="$1" -v y="$2" -v vx="$vx" -v vy="$vy" -v vw="$vw" -v vh="$vh" \
    'BEGIN { print vx + int((x + 0.5) * vw / 1024), vy + int((y + 0.5) * vh / 749) }'
}
# The window, frame included, lies within the screen and has the game's shape (to a pixel). The
# window manager frames the window once it is shown, and the game makes room for the frame then:
# given a few seconds for that, the window must come to fit.
fits() {
  read -r x y w h < <(geometry)
  read -r left right top bottom < <(frame)
  [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] && [ $((x + w + right)) -le "$screen_w" ] &&
    [ $((y + h + bottom)) -le "$screen_h" ]
}
check_fits() {
  for _ in $(seq 50); do
    fits && break
    sleep 0.1
  done
  read -r x y w h < <(geometry)
  read -r left right top bottom < <(frame)
  echo "window: ${w}x$h at $x,$y, frame $left $right $top $bottom, on a ${screen} screen"
  fits || fail "the window (with its frame) runs off the screen"
  awk -v w="$w" -v h="$h" 'BEGIN { d = w * 749 - h * 1024; if (d < 0) d = -d; exit !(d <= 1024) }' ||
    fail "the window of ${w}x$h does not have the game's shape"
}
check_fits
read -r win_x win_y windowed_w windowed_h < <(geometry)

# Each shot is the game's surface, cut out of the window and scaled back to 1024x749.
shot() {
  import -window "$wid" "$tmp/raw.png" 2> /dev/null || fail "cannot take the screenshot $1"
  read -r vx vy vw vh < <(view)
  convert "$tmp/raw.png" -crop "${vw}x$vh+$vx+$vy" +repage -resize '1024x749!' "$tmp/$1.png" ||
    fail "cannot scale the screenshot $1"
}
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
  compare -metric AE -fuzz "$fuzz%" "$tmp/a.png" "$tmp/b.png" null: 2>&1 | awk '{ printf "%d", $1 }'
}
# How far a pixel's colour may be off and still match. In full screen the game is enlarged by
# nearest pixels and scaled back here, which moves the words' edges by a pixel: a looser match
# there (a screen that is not the one expected still differs in some 10 000 pixels of the bar).
fuzz=10
# Shot $2 shows the bar of shot $1 (matches) or something else there (differs).
matches() { [ "$(bar_diff "$1" "$2" "$3")" -lt 1000 ]; }
differs() { [ "$(bar_diff "$1" "$2" "$3")" -gt 10000 ]; }

# Clicks given in the game's own pixels: a held click, and a tap whose press and release come
# together (a touchpad's tap, a remote desktop's click).
click() {
  read -r x y < <(to_window "$1" "$2")
  xdotool mousemove --window "$wid" "$x" "$y" mousedown 1 sleep 0.15 mouseup 1 2> /dev/null
}
tap() {
  read -r x y < <(to_window "$1" "$2")
  xdotool mousemove --window "$wid" "$x" "$y" sleep 0.1 mousedown 1 mouseup 1 2> /dev/null
}
# Acts, then takes shots as `name` for two seconds until the test "matches|differs REF BAR" holds
# for it; up to `acts` times, acting again in case the game missed it (each act is harmless on the
# screen that follows). How the game fares is said in the messages: `took` after a success, `how`
# after a failure.
act_poll() {
  local acts=$1 name=$2 test=$3 ref=$4 bar=$5
  shift 5
  local tries
  for ((tries = 1; tries <= acts; tries++)); do
    over_time && fail "out of time waiting for $name"
    kill -0 "$game_pid" 2> /dev/null || fail "the game ended while waiting for $name"
    "$@"
    for _ in $(seq 10); do
      sleep 0.2
      shot "$name"
      if "$test" "$ref" "$name" "$bar"; then
        echo "$name: $test $ref${took:+ $took $*} ($(bar_diff "$ref" "$name" "$bar") pixels of the bar differ)"
        return 0
      fi
    done
  done
  fail "$name never $test $ref${how:+ $how $*} ($(bar_diff "$ref" "$name" "$bar") pixels of the bar differ)"
}
act_until() { took='' how='' act_poll 4 "$@"; }
# Acts once, and the shot must pass within two seconds: an act the game missed is not repeated.
act_once_until() { took='at the first' how='after one' act_poll 1 "$@"; }
escape_tap() {
  xdotool windowfocus "$wid" keydown Escape keyup Escape 2> /dev/null
}
# The window taken away from the player and given back: minimised under a window manager, else
# unmapped; either way the game must have paused.
away_and_back() {
  if [ "${WINDOW_WM:-0}" = 1 ]; then
    xdotool windowminimize --sync "$wid" 2> /dev/null
    sleep 1
    xdotool windowactivate --sync "$wid" 2> /dev/null
  else
    xdotool windowunmap --sync "$wid" 2> /dev/null
    sleep 1
    xdotool windowmap --sync "$wid" 2> /dev/null
    xdotool windowfocus --sync "$wid" 2> /dev/null
  fi
}
f11() {
  xdotool windowfocus "$wid" key F11 2> /dev/null
  sleep 1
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

# The game menu's RETURN TO MENU bar, where the main menu has only TUTORIAL's lower edge: the tap
# also leaves the pointer over START GAME, which lights that bar up without any screen change.
act_once_until game_menu differs menu $return_bar tap 505 171
act_until countdown differs game_menu $return_bar click 505 120
# 101 frames of countdown, then play.
sleep 2.2
shot playing
above "$(gray playing mean)" 0.1 || fail "the field in play is blank"
differs game_menu playing $return_bar || fail "the game menu is still shown in play"
act_once_until paused matches game_menu $return_bar escape_tap
act_until countdown_again differs game_menu $return_bar click 505 120
sleep 2.2
shot playing_again
differs game_menu playing_again $return_bar || fail "the game menu is still shown in play again"
act_once_until paused_away matches game_menu $return_bar away_and_back
if [ "${WINDOW_FULL:-0}" = 1 ]; then
  f11
  read -r x y w h < <(geometry)
  [ "$x $y $w $h" = "0 0 $screen_w $screen_h" ] || fail "F11 gave a window of ${w}x$h at $x,$y, not the screen"
  echo "full screen: ${w}x$h"
  shot full_screen
  fuzz=20
  matches game_menu full_screen $return_bar ||
    fail "the game menu is not what full screen shows ($(bar_diff game_menu full_screen $return_bar) pixels differ)"
  act_once_until menu_again matches menu $start_bar tap 505 420
  fuzz=10
  f11
  read -r x y w h < <(geometry)
  [ "$x $y $w $h" = "$win_x $win_y $windowed_w $windowed_h" ] ||
    fail "leaving full screen gave ${w}x$h at $x,$y, not the window's own ${windowed_w}x$windowed_h at $win_x,$win_y"
  echo "full screen left: back to ${w}x$h at $x,$y"
else
  act_until menu_again matches menu $start_bar click 505 420
fi
for s in game_menu paused paused_away menu_again; do
  above "$(gray $s mean)" 0.1 || fail "the $s screen is blank"
done

# The window that holds the game's on the screen: its window manager's frame, or itself.
top=$wid
while :; do
  read -r root parent < <(xwininfo -id "$top" -tree | awk '/Root window id/ { r = $4 } /Parent window id/ { p = $4 }
    END { print r, p }')
  [ -z "$parent" ] || [ "$parent" = "$root" ] && break
  top=$(printf '%d' "$parent")
done

# The close box ends the game normally.
"$tmp/close_window" "$wid" || fail "cannot ask the window to close"
game_ends 200 || fail "the game did not end when its window was closed"
[ $game_rc -eq 0 ] || fail "the game exited with status $game_rc"
# Windows of the size the game's was made: SDL's own small window for asking OpenGL what it offers
# is not one, nor is a window manager's frame.
# (Minimised or unmapped and given back, the window is mapped again; a window manager maps its
# own frames too.)
frame_id=-1
[ "$top" != "$wid" ] && frame_id=$top
made_size=$(awk -v w="$wid" '$1 == "create" && $3 == w { print $4 }' "$tmp/windows")
created=$(awk -v frame="$frame_id" -v size="$made_size" '$1 == "create" && $4 == size && $3 != frame' "$tmp/windows" |
  wc -l)
[ "$created" -eq 1 ] || fail "$created windows were created for the game, not one: $(cat "$tmp/windows")"
echo "windows: created once"
echo "window_play: ok in $((SECONDS - started)) s"
