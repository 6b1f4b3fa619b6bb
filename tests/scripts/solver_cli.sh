#!/usr/bin/env bash
# quendrabel-solve as a tool: the fastest win (three short moves over one long), a win only a tool
# opens, a field that cannot be won (exit 1, exhaustive), and a bad file (exit 2 with its line).
set -euo pipefail
build=$1
src=$2
solve=$build/tools/solver/quendrabel-solve
fields=$src/tests/fields
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; cat "$tmp/err" >&2 2>/dev/null || true; exit 1; }

run() {
  local rc=0
  "$solve" "$@" > "$tmp/out" 2> "$tmp/err" || rc=$?
  echo $rc
}

# Both bombs under the arrow_down go first (1 frame each), then its 86-frame slide, and the
# 51-frame arrow_up; the arrow_right across row 5 would win too, in 324 frames.
[ "$(run "$fields/solver_three_short.txt" --seconds 20 --threads 2)" = 0 ] || fail "three short moves: not solved"
[ "$(wc -l < "$tmp/out")" -eq 4 ] || fail "three short moves: expected 4 moves, got $(cat "$tmp/out")"
grep -qx '18 2 use' "$tmp/out" && grep -qx '18 3 use' "$tmp/out" && grep -qx '18 1 down' "$tmp/out" ||
  fail "three short moves: the bombs and the arrow_down are not the answer: $(cat "$tmp/out")"
grep -q '139 frames: proven fastest' "$tmp/err" || fail "three short moves: not 139 frames proven fastest"

# After the long slide has taken 120, only the arrow_up is left to play.
[ "$(run "$fields/solver_three_short.txt" --after "1 5 right")" = 0 ] || fail "--after: not solved"
[ "$(cat "$tmp/out")" = "3 11 up" ] || fail "--after: the moves given first were not played"

# A search that begins with a pad covered still knows the pad's code when it comes back.
[ "$(run "$fields/solver_covered_pad.txt" --after "1 1 right" --seconds 20)" = 0 ] || fail "covered pad: not solved"

# --improve starts from the recorded line, here one that spends the long slide, and finds the best.
{ cat "$fields/solver_three_short.txt"; printf 'solution\n18 2 use\n1 5 right\n3 11 up\n'; } > "$tmp/recorded.txt"
[ "$(run "$tmp/recorded.txt" --improve --seconds 20 --threads 2)" = 0 ] || fail "--improve: not solved"
grep -q '139 frames: proven fastest' "$tmp/err" || fail "--improve: the recorded line was not improved to 139 frames"

[ "$(run "$fields/solver_tool_only.txt" --seconds 20 --stats)" = 0 ] || fail "tool only: not solved"
[ "$(head -1 "$tmp/out")" = "3 2 use" ] || fail "tool only: the nuke does not open the way first"
grep -q 'states explored [0-9]*' "$tmp/err" || fail "--stats printed no figures"

[ "$(run "$fields/solver_unwinnable.txt" --seconds 20)" = 1 ] || fail "unwinnable: expected exit 1"
[ ! -s "$tmp/out" ] || fail "unwinnable: printed moves"
grep -q 'the search was exhaustive' "$tmp/err" || fail "unwinnable: not said to be exhaustive"

sed 's/^ 3 |   \./ 3 |   Q/' "$fields/solver_tool_only.txt" > "$tmp/bad.txt"
[ "$(run "$tmp/bad.txt")" = 2 ] || fail "bad file: expected exit 2"
grep -q "^$tmp/bad.txt:12: column 1: unknown token 'Q'" "$tmp/err" || fail "bad file: no file:line: reason"
[ "$(run "$fields/solver_tool_only.txt" --threads 0)" = 2 ] || fail "bad option: expected exit 2"
[ "$(run)" = 2 ] || fail "no file: expected exit 2"
echo "solver_cli: all passed"
