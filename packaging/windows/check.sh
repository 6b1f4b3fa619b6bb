#!/usr/bin/env bash
# The Windows build held to the Linux one, under wine (after packaging/windows/build.sh):
#   packaging/windows/check.sh LINUX_BUILD ZIP
# 1. The replay tool: quendrabel-replay.exe's --dump output for every scenario script
#    (tests/scenarios) and for each field's proof script (quendrabel-proof-scripts), and its
#    --screenshot images of four frames of each scenario and of every SHOTS_EVERY-th field's
#    proof, must be byte-identical to LINUX_BUILD's, line endings aside.
# 2. The game's own window: quendrabel.exe from ZIP, under wine in Xvfb with SDL's default
#    choices, must reach the main menu (its buttons as the Linux frame shows them) and end with
#    status 0 within 2 s of a click on QUIT GAME; --version and a bad argument answer as on Linux.
# The wine prefix is kept in ${XDG_CACHE_HOME:-~/.cache}/quendrabel, keyed by wine's version.
# JOBS sets how many replays run at once (the number of cores). A run that draws its frames costs
# some 1.5 s of processor on either side for the sprites, most of the check on two cores, hence
# SHOTS_EVERY (3 unless set; 1 shoots every proof).
set -uo pipefail
[ $# -eq 2 ] || {
  echo "usage: packaging/windows/check.sh LINUX_BUILD ZIP" >&2
  exit 2
}
root=$(cd "$(dirname "$0")/../.." && pwd)
linux=$(cd "$1" && pwd)
zip=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
windows=$root/build/windows
jobs=${JOBS:-$(nproc)}
shots_every=${SHOTS_EVERY:-3}
started=$SECONDS
source "$root/tools/scripts/x_session.sh"
tmp=$x_tmp
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
step() { echo "windows check: $* ($((SECONDS - started)) s)"; }

for tool in wine wineserver Xvfb xdotool import compare convert; do
  command -v "$tool" > /dev/null || fail "$tool is not installed (packaging/windows/build.sh and .ci/deps install them)"
done
cmake --build "$linux" --target quendrabel-replay quendrabel-proof-scripts > /dev/null ||
  fail "cannot build the Linux replay tools in $linux"
[ -f "$windows/tools/replay/quendrabel-replay.exe" ] || fail "no Windows replay tool in $windows"
[ -f "$zip" ] || fail "no release at $zip"
(cd "$tmp" && cmake -E tar xf "$zip") || fail "cannot unpack $zip"
game=$tmp/quendrabel.exe

# The X server first: wine's desktop process, started with the first program, keeps its display.
start_x || fail "Xvfb did not start: $(cat "$tmp/xvfb.err")"
# A sound card of ALSA's that writes what it plays to a file, for wine's audio driver to find:
# the game's sound goes there through SDL's Windows drivers (WASAPI).
cat > "$tmp/alsa.conf" << EOF
pcm.!default {
  type file
  slave.pcm "silent"
  file "$tmp/sound.raw"
  format "raw"
}
pcm.silent {
  type null
}
EOF
export ALSA_CONFIG_PATH=$tmp/alsa.conf
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quendrabel
export WINEPREFIX=$cache/wine-$(dpkg-query -W -f '${Version}' wine64 | tr -c 'A-Za-z0-9.+\n-' _)
mkdir -p "$cache"
(
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    rm -rf "$cache"/wine-*/
    wineboot --init > /dev/null 2>&1
    wineserver -w  # the registry is written when the server ends
  fi
) 9> "$cache/wine.lock"
[ -f "$WINEPREFIX/system.reg" ] || fail "wineboot could not make the prefix $WINEPREFIX"
# One server for every run, ended with this script.
wineserver -p
trap 'wineserver -k 2> /dev/null; end_x_session' EXIT
# There is no window manager here: wine is to frame its windows itself, or it waits two seconds
# for one each time a window is withdrawn.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f > /dev/null 2>&1 ||
  fail "cannot tell wine that there is no window manager"
step "wine prefix ready"

# ---- 1. The replay tool ----
# Each job: NAME SCRIPT DUMP FRAMES SHOOT OPTIONS..., the frames to dump and whether to shoot
# chosen from the script.
jobs_file=$tmp/jobs
for s in "$root"/tests/scenarios/*.script; do
  # A scenario runs one frame past the last one its input or its checks name, as its test does.
  frames=$(awk '/^#(expect|set) / { n = $2 } /^[0-9]/ { n = $1 } n > max { max = n } END { print max + 1 }' "$s")
  options=$(sed -n 's/^#options //p' "$s" | sed -e 's/\([a-z]*\)=/--\1 /g')
  echo "scenario_$(basename "$s" .script) $s all $frames yes $options" >> "$jobs_file"
done
"$linux/tools/replay/quendrabel-proof-scripts" "$tmp/proofs" || fail "the proof scripts could not be made"
n=0
for s in "$tmp"/proofs/*.script; do
  frames=$(sed -n 's/^#frames //p' "$s")
  shoot=no
  [ $((n++ % shots_every)) -eq 0 ] && shoot=yes
  options=$(sed -n 's/^#options //p' "$s" | sed -e 's/\([a-z]*\)=/--\1 /g')
  # Every tenth frame: a difference shows within ten frames, at a tenth of the output.
  echo "proof_$(basename "$s" .script) $s $(seq -s, 10 10 "$frames"),$frames $frames $shoot $options" >> "$jobs_file"
done

# Runs both tools on one job; prints "ok NAME DUMPS SHOTS" or "FAIL NAME: what differs".
compare_replays() {
  local name=$1 script=$2 dump=$3 frames=$4 shoot=$5
  shift 5
  local d=$tmp/run/$name shots=() f
  mkdir -p "$d"
  # A quarter, a half, three quarters of the way and the last frame.
  [ "$shoot" = yes ] && shots=($((frames / 4 + 1)) $((frames / 2 + 1)) $((3 * frames / 4 + 1)) "$frames")
  local args=(--frames "$frames" --script "$script" --dump "$dump" "$@")
  local linux_shots=() windows_shots=()
  for f in "${shots[@]}"; do
    linux_shots+=(--screenshot "$f:$d/linux_$f.png")
    windows_shots+=(--screenshot "$f:$d/windows_$f.png")
  done
  "$linux/tools/replay/quendrabel-replay" "${args[@]}" "${linux_shots[@]}" > "$d/linux.txt" 2> "$d/linux.err" ||
    { echo "FAIL $name: the Linux replay failed: $(head -c 300 "$d/linux.err")"; return; }
  # Once in some 500 runs here a wine process failed with nothing on its standard error; such a
  # run is tried once more, and said, so that a fault of the tool's own still fails it.
  local attempt rc
  for attempt in 1 2; do
    wine "$windows/tools/replay/quendrabel-replay.exe" "${args[@]}" "${windows_shots[@]}" > "$d/windows.raw" \
      2> "$d/windows.err"
    rc=$?
    [ $rc -eq 0 ] && break
    echo "retried $name: the Windows replay ended with status $rc: $(head -c 300 "$d/windows.err")"
  done
  [ $rc -eq 0 ] || { echo "FAIL $name: the Windows replay ended with status $rc twice"; return; }
  tr -d '\r' < "$d/windows.raw" > "$d/windows.txt"
  if ! cmp -s "$d/linux.txt" "$d/windows.txt"; then
    echo "FAIL $name: the dumps differ, first at: $(cmp "$d/linux.txt" "$d/windows.txt" 2>&1 | head -1)"
    return
  fi
  local shot_count=0
  for f in "${shots[@]}"; do
    # A run that a scripted close ended early shoots nothing after it; both must agree on that too.
    if [ -f "$d/linux_$f.png" ] || [ -f "$d/windows_$f.png" ]; then
      cmp -s "$d/linux_$f.png" "$d/windows_$f.png" || { echo "FAIL $name: the screenshots of frame $f differ"; return; }
      shot_count=$((shot_count + 1))
    fi
  done
  echo "ok $name $(wc -l < "$d/linux.txt") $shot_count"
  rm -rf "$d"
}
export -f compare_replays
export tmp linux windows
xargs -P "$jobs" -L 1 bash -c 'compare_replays "$@"' _ < "$jobs_file" > "$tmp/replays"
total=$(wc -l < "$jobs_file")
grep '^FAIL\|^retried' "$tmp/replays" >&2
passed=$(grep -c '^ok' "$tmp/replays")
dumps=$(awk '$1 == "ok" { n += $3 } END { print n + 0 }' "$tmp/replays")
shots=$(awk '$1 == "ok" { n += $4 } END { print n + 0 }' "$tmp/replays")
[ "$passed" -eq "$total" ] || fail "$((total - passed)) of $total replays differ between Windows and Linux"
step "replays: $total scripts, $dumps state dumps and $shots screenshots byte-identical to Linux"

# ---- 2. The game's own window ----
version=$(wine "$game" --version 2> /dev/null | tr -d '\r')
[ "$version" = "Quendrabel 1.0" ] || fail "--version printed '$version'"
wine "$game" --no-such-option > /dev/null 2>&1
rc=$?
[ $rc -eq 2 ] || fail "a bad argument gave exit status $rc, not 2"

# The Linux frame of the main menu, whatever the field behind it: the buttons' faces are opaque.
"$linux/tools/replay/quendrabel-replay" --frames 900 --screenshot "900:$tmp/linux_menu.png" > /dev/null ||
  fail "the Linux replay could not shoot the main menu"
faces=(299x50+356+147 299x50+356+247 299x50+356+347) # START GAME, QUIT GAME, TUTORIAL
faces_differ() {
  local total=0 face n
  for face in "${faces[@]}"; do
    convert "$1" -crop "$face" +repage "$tmp/a.png" && convert "$2" -crop "$face" +repage "$tmp/b.png" || return 1
    n=$(compare -metric AE -fuzz 10% "$tmp/a.png" "$tmp/b.png" null: 2>&1 | awk '{ printf "%d", $1 }')
    total=$((total + n))
  done
  echo "$total"
}

wine "$game" > "$tmp/game.out" 2> "$tmp/game.err" &
game_pid=$!
wid=
for _ in $(seq 300); do
  wid=$(xdotool search --name Quendrabel 2> /dev/null | head -1)
  [ -n "$wid" ] && break
  kill -0 "$game_pid" 2> /dev/null || fail "the game ended before its window appeared: $(tail -3 "$tmp/game.err")"
  sleep 0.1
done
[ -n "$wid" ] || fail "no window named Quendrabel"
title=$(xdotool getwindowname "$wid")
[ "$title" = " Quendrabel 1.0" ] || fail "the window's title is '$title'"
# Wine draws the frame: the client area lies inside its border, below the caption.
read -r width height < <(xdotool getwindowgeometry "$wid" | awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')
border=$(((width - 1024) / 2))
top=$((height - 749 - border))
[ "$border" -ge 0 ] && [ "$top" -ge "$border" ] || fail "the window is ${width}x$height, too small for 1024x749"
shown=$SECONDS
# The intro takes 850 frames, a little over 14 s.
differ=
until [ $((SECONDS - shown)) -gt 45 ]; do
  sleep 1
  kill -0 "$game_pid" 2> /dev/null || fail "the game ended before its main menu"
  import -window "$wid" -crop "1024x749+$border+$top" +repage "$tmp/menu.png" 2> /dev/null || continue
  differ=$(faces_differ "$tmp/linux_menu.png" "$tmp/menu.png") || continue
  [ "$differ" -lt 500 ] && break
done
[ -n "$differ" ] && [ "$differ" -lt 500 ] ||
  fail "no main menu after $((SECONDS - shown)) s: ${differ:-no} pixels of its buttons differ from Linux's"
step "the game's window shows the main menu $((SECONDS - shown)) s after it appeared ($differ pixels of the buttons differ from the Linux frame)"

sleep 0.5 # START GAME and QUIT GAME wait for the menu's first quarter second
xdotool mousemove --window "$wid" $((border + 505)) $((top + 271)) 2> /dev/null
sleep 0.2
clicked=$(date +%s%N)
xdotool mousedown 1 sleep 0.1 mouseup 1 2> /dev/null
game_ends 50 || fail "the game is still running 2.5 s after QUIT GAME"
took=$((($(date +%s%N) - clicked) / 1000000))
[ $game_rc -eq 0 ] || fail "the game exited with status $game_rc after QUIT GAME"
[ $took -le 2000 ] || fail "the game took $took ms to end after QUIT GAME"
step "QUIT GAME ended the game with status 0 in $took ms"
# The title music plays from the main menu's first frame on.
grep -q 'no audio device' "$tmp/game.err" && fail "the game found no audio device: $(grep 'no audio' "$tmp/game.err")"
heard=$(tr -d '\000' < "$tmp/sound.raw" 2> /dev/null | wc -c)
[ "$heard" -gt 10000 ] || fail "the game played nothing through wine's sound card ($heard bytes that are not 0)"
step "the game played sound through SDL's Windows drivers ($heard bytes of it not silent)"
echo "windows check: ok in $((SECONDS - started)) s"
