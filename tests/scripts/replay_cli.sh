#!/usr/bin/env bash
# quendrabel-replay as a tool: its dumps are JSON lines, runs repeat exactly, and misuse exits 2.
set -euo pipefail
build=$1
replay=$build/tools/replay/quendrabel-replay
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

printf '851 mouse 300 200\n860 keydown Escape\n861 keyup Escape\n' > "$tmp/script"
"$replay" --seed 5 --frames 870 --script "$tmp/script" --dump 1,851,870 --draws 860 --sounds > "$tmp/a"
"$replay" --seed 5 --frames 870 --script "$tmp/script" --dump 1,851,870 --draws 860 --sounds > "$tmp/b"
cmp -s "$tmp/a" "$tmp/b" || fail "the same seed and script gave different output"
[ "$(grep -c '"screen_mode"' "$tmp/a")" -eq 3 ] || fail "expected three state dumps"
grep -q '^{"frame": 851, ' "$tmp/a" || fail "no dump of frame 851"
grep -q '"board": \[\[' "$tmp/a" || fail "the board is not dumped as columns of rows"
grep -q '^{"frame": 860, "draws": \[' "$tmp/a" || fail "no draw list for frame 860"
grep '"frame": 851' "$tmp/a" | grep -q '"mouse_px"' || fail "dump lacks mouse_px"

field() { grep -o '"field_number": [0-9]*' "$1" | head -1; }
seeds_differ=0
for s in 6 7 8 9; do
  "$replay" --seed $s --frames 1 --dump 1 > "$tmp/s$s"
  [ "$(field "$tmp/s$s")" != "$(field "$tmp/a")" ] && seeds_differ=1
done
[ $seeds_differ -eq 1 ] || fail "no other seed chose another field"

# A bad command line: one line saying what, then the usage that --help prints; a bad script: one
# line naming the file and line.
"$replay" --help > "$tmp/usage"
misuse() {
  local rc=0
  "$replay" "$@" > /dev/null 2> "$tmp/err" || rc=$?
  [ $rc -eq 2 ] || fail "'$*' exited $rc, expected 2"
}
expect_usage() {
  misuse "$@"
  tail -n +2 "$tmp/err" | cmp -s - "$tmp/usage" || fail "'$*' should print one line and the usage: $(cat "$tmp/err")"
}
expect_usage --frames 10 --bogus
expect_usage --frames
expect_usage --frames 10 --field 101
printf '5 press middle\n' > "$tmp/bad"
misuse --frames 10 --script "$tmp/bad"
[ "$(wc -l < "$tmp/err")" -eq 1 ] || fail "a bad script should be one line, not: $(cat "$tmp/err")"
grep -q ':1:' "$tmp/err" || fail "a bad script line must be named with its number"
echo "replay_cli: ok"
