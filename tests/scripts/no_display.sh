#!/usr/bin/env bash
# Without a display there is no game: the executable, and the replay tool's --window, say so in one
# line and exit 1, rather than running on unseen on a fallback driver (which never ends: the
# timeout catches that). Tried with DISPLAY unset, and naming a display where no server listens.
set -uo pipefail
build=$1
src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# In a sanitizer build only the libraries' known leaks are let through, without a word on them.
[ -f "$src/tests/lsan.supp" ] &&
  export LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$src/tests/lsan.supp:print_suppressions=0
# A display number nothing listens on.
n=123
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
failed=0
check() {
  local what=$1 name=$2
  shift 2
  env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy timeout 10 "$@" > "$tmp/out" 2> "$tmp/err"
  local rc=$?
  local why=
  if [ $rc -eq 124 ]; then
    why="still running after 10 s"
  elif [ $rc -ne 1 ]; then
    why="exit status $rc, not 1"
  elif [ "$(wc -l < "$tmp/err")" -ne 1 ]; then
    why="$(wc -l < "$tmp/err") lines on standard error, not one"
  elif ! grep -q "^$name: cannot open a window: no display" "$tmp/err"; then
    why="an unexpected message"
  fi
  if [ -n "$why" ]; then
    echo "FAIL: $what: $why"
    sed 's/^/  | /' "$tmp/err"
    failed=1
  else
    echo "$what: $(cat "$tmp/err")"
  fi
}
game=$build/src/quendrabel
replay=$build/tools/replay/quendrabel-replay
check "game, DISPLAY unset" quendrabel env -u DISPLAY "$game"
check "game, DISPLAY=:$n" quendrabel env DISPLAY=:$n "$game"
check "replay --window, DISPLAY unset" quendrabel-replay env -u DISPLAY "$replay" --window --frames 60
check "replay --window, DISPLAY=:$n" quendrabel-replay env DISPLAY=:$n "$replay" --window --frames 60
exit $failed
