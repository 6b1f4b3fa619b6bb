#!/usr/bin/env bash
# The game executable without a display: one clear line on standard error and a failing status,
# instead of running on invisibly.
set -uo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=dummy timeout 20 "$build/src/quendrabel" > /dev/null 2> "$tmp/err"
rc=$?
[ $rc -ne 0 ] && [ $rc -ne 124 ] || { echo "FAIL: exit status $rc"; exit 1; }
[ "$(wc -l < "$tmp/err")" -eq 1 ] || { echo "FAIL: expected one line, got:"; cat "$tmp/err"; exit 1; }
grep -q '^quendrabel: ' "$tmp/err" || { echo "FAIL: unexpected message: $(cat "$tmp/err")"; exit 1; }
echo "game_start: ok ($(cat "$tmp/err"))"
