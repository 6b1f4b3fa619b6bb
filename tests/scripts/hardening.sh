#!/usr/bin/env bash
# Hostile input to the game and the tools: endless and oversized files, FIFOs, a symlink loop, huge
# and unprintable tokens and file names, outputs that cannot be written, options that would be
# silently ignored, numbers past what they can mean, too little memory and no sound card. Each must
# end in one short line on standard error (followed by the usage, for a bad command line) and the
# right exit status, at once, without an abort.
set -uo pipefail
build=$1
src=$2
game=$build/src/quendrabel
replay=$build/tools/replay/quendrabel-replay
fieldc=$build/assets/fields/quendrabel_fieldc
solve=$build/tools/solver/quendrabel-solve
prove=$build/tools/prove/quendrabel-prove
report=$build/tools/field_report/quendrabel-field-report
sheet=$build/tools/contact_sheet/quendrabel-contact-sheet
monkey=$build/tests/monkey/quendrabel-monkey
art=$build/assets/art/quendrabel_art
synth=$build/assets/sound/quendrabel_sound_synth
icon=$build/assets/art/quendrabel_app_icon
programs=("$game" "$replay" "$fieldc" "$solve" "$prove" "$report" "$sheet" "$monkey" "$art" "$synth" "$icon")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for tool in "${programs[@]}"; do [ -x "$tool" ] || fail "no program at $tool"; done
sanitized=0
grep -q '^QUENDRABEL_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2> /dev/null && sanitized=1
# The game never opens a window or a sound device here unless a case asks for one.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Runs a program with a time limit; sets rc and leaves its standard error in $tmp/err.
run() {
  rc=0
  timeout 60 "$@" > "$tmp/stdout" 2> "$tmp/err" || rc=$?
}
# expect STATUS PROGRAM ARGS...: that status and exactly one short line on standard error.
expect() {
  local want=$1
  shift
  run "$@"
  [ $rc -eq "$want" ] || fail "'$*' exited $rc, expected $want; it said: $(head -c 300 "$tmp/err")"
  [ "$(wc -l < "$tmp/err")" -eq 1 ] || fail "'$*' should print one line, printed: $(head -c 300 "$tmp/err")"
  [ "$(wc -c < "$tmp/err")" -le 400 ] || fail "'$*' printed a message of $(wc -c < "$tmp/err") bytes"
}
said() { grep -q -- "$1" "$tmp/err" || fail "expected '$1' in: $(cat "$tmp/err")"; }
# short_line FILE WHAT: FILE's first line is printable ASCII, 200 bytes at most.
short_line() {
  local line
  line=$(head -n 1 "$1")
  [ -n "$line" ] || fail "$2: printed no message"
  [ ${#line} -le 200 ] || fail "$2: a message of ${#line} bytes: $(head -c 300 <<< "$line")"
  if LC_ALL=C grep -q '[^ -~]' <<< "$line"; then
    fail "$2: a message that is not printable ASCII: $(od -c <<< "$line" | head -3)"
  fi
}
# expect_usage PROGRAM ARGS...: a bad command line: exit 2, one short line that names the program,
# then exactly the usage that --help prints.
expect_usage() {
  local name
  name=$(basename "$1")
  run "$@"
  [ $rc -eq 2 ] || fail "'$*' exited $rc, expected 2; it said: $(head -c 300 "$tmp/err")"
  short_line "$tmp/err" "'$*'"
  head -n 1 "$tmp/err" | grep -q "^$name: " || fail "'$*' should name $name first: $(head -n 1 "$tmp/err")"
  "$1" --help > "$tmp/usage" 2> /dev/null
  tail -n +2 "$tmp/err" | cmp -s - "$tmp/usage" ||
    fail "'$*' should follow its line with its usage, not: $(tail -n +2 "$tmp/err" | head -c 300)"
}

# Every program answers --help and -h with its usage on standard output, and exit 0.
for p in "${programs[@]}"; do
  for h in --help -h; do
    run "$p" "$h"
    [ $rc -eq 0 ] || fail "'$p $h' exited $rc: $(head -c 300 "$tmp/err")"
    [ -s "$tmp/err" ] && fail "'$p $h' said on standard error: $(head -c 300 "$tmp/err")"
    head -n 1 "$tmp/stdout" | grep -qi '^usage: ' || fail "'$p $h' printed no usage: $(head -c 300 "$tmp/stdout")"
  done
done
# Every program quotes an unknown option, however long or unprintable, before its usage: a
# terminal's title escape, and 100,000 characters.
long_option=--$(head -c 100000 /dev/zero | tr '\0' 'x')
for p in "${programs[@]}"; do
  expect_usage "$p" $'--\e]0;pwned\a'
  said "'--\\\\x1b]0;pwned\\\\x07'"
  expect_usage "$p" "$long_option"
done
expect_usage "$game" $'\e]0;x\a'
said "'\\\\x1b]0;x\\\\x07'"

# Oversized input files are refused after reading their limit, as misuse. An endless one is no
# regular file, and is refused unread.
truncate -s 65M "$tmp/huge.script"
expect 2 "$replay" --frames 1 --script "$tmp/huge.script"
said 'larger than 64 MB'
rm "$tmp/huge.script"
head -c 70000 /dev/zero | tr '\0' '#' > "$tmp/big_field.txt"
expect 2 "$replay" --frames 1 --field-file "$tmp/big_field.txt"
said 'larger than 64 KB'
for input in --script --field-file; do
  expect 2 "$replay" --frames 1 $input /dev/zero
  said 'is not a regular file'
done
expect 2 "$replay" --frames 1 --script "$tmp"
said 'is a directory'

# The field compiler: a symlink loop among the field files is named, not thrown.
mkdir "$tmp/loop"
ln -s field_001.txt "$tmp/loop/field_001.txt"
expect 1 "$fieldc" "$tmp/loop" "$tmp/loop.bin"
said 'field_001.txt'
[ -e "$tmp/loop.bin" ] && fail "a table was written from a folder that does not read"
mkdir "$tmp/big"
cp "$tmp/big_field.txt" "$tmp/big/field_001.txt"
expect 2 "$fieldc" "$tmp/big" "$tmp/big.bin"
said 'larger than 64 KB'
# The field report reads the same folders: the loop and the oversized file are named too.
expect 2 "$report" "$tmp/loop"
said 'field_001.txt: cannot be read'
expect 2 "$report" "$tmp/big"
said 'larger than 64 KB'

# A huge token is quoted short; NUL and CR are shown escaped, not printed.
{
  printf '5 '
  head -c 10000000 /dev/zero | tr '\0' 'x'
  printf ' 3\n'
} > "$tmp/long.script"
expect 2 "$replay" --frames 10 --script "$tmp/long.script"
said "unknown command 'xxxx.*\.\.\.'"
printf '5 mo\0use 1 2\n' > "$tmp/nul.script"
expect 2 "$replay" --frames 10 --script "$tmp/nul.script"
said "'mo\\\\x00use'"
mkdir "$tmp/cr"
sed 's/^difficulty /diff\rculty /' "$src/assets/fields/field_001.txt" > "$tmp/cr/field_001.txt"
expect 1 "$fieldc" "$tmp/cr" "$tmp/cr.bin"
said "unknown header line 'diff\\\\rculty'"
expect 2 "$replay" --frames 1 --field-file "$tmp/cr/field_001.txt"
said "'diff\\\\rculty'"
{
  sed '/^board/q' "$src/assets/fields/field_001.txt" | grep -v '^slots'
  printf 'slots 93 %s\n' "$(head -c 5000 /dev/zero | tr '\0' '9')"
} > "$tmp/long_slot.txt"
expect 2 "$replay" --frames 1 --field-file "$tmp/long_slot.txt"

# An unwritable screenshot is found before the run, not after it.
expect 2 "$replay" --frames 3000 --screenshot "3000:$tmp/no/such/folder/shot.png"
expect 2 "$replay" --frames 10 --screenshot "10:$tmp"
# Frames that the run never reaches, or that do not exist, are misuse, not silently skipped.
expect_usage "$replay" --frames 10 --screenshot "0:$tmp/shot.png"
expect_usage "$replay" --frames 10 --screenshot "11:$tmp/shot.png"
[ -e "$tmp/shot.png" ] && fail "a refused screenshot left a file"
expect_usage "$replay" --frames 10 --dump 0
expect_usage "$replay" --frames 10 --dump 5,11
expect_usage "$replay" --frames 10 --draws 11
expect_usage "$replay" --frames 1000000001
run "$replay" --frames 10 --dump all --draws 10 --screenshot "10:$tmp/shot.png"
[ $rc -eq 0 ] || fail "a run with every frame inside --frames exited $rc: $(cat "$tmp/err")"
[ -s "$tmp/shot.png" ] || fail "the screenshot at the last frame was not written"

# The field table's output: replaced only if it is a regular file, and never a temporary left.
mkdir "$tmp/out"
mkfifo "$tmp/out/pipe"
expect 1 "$fieldc" "$src/assets/fields" "$tmp/out/pipe"
[ -p "$tmp/out/pipe" ] || fail "the compiler replaced a pipe with its table"
mkdir "$tmp/out/folder"
expect 1 "$fieldc" "$src/assets/fields" "$tmp/out/folder"
[ -d "$tmp/out/folder" ] || fail "the compiler replaced a folder"
echo old > "$tmp/out/table.bin"
run "$fieldc" "$src/assets/fields" "$tmp/out/table.bin"
[ $rc -eq 0 ] || fail "the compiler could not replace a regular file: $(cat "$tmp/err")"
[ "$(wc -c < "$tmp/out/table.bin")" -eq $((111 * 474)) ] || fail "the table written is not 111 records"
leftover=$(ls "$tmp/out" | grep -v -x -e pipe -e folder -e table.bin)
[ -z "$leftover" ] && [ -z "$(ls "$tmp/out/folder")" ] || fail "temporary files left behind: $leftover"

# A generator's bad option is a bad command line, found before it draws anything.
expect_usage "$art" "$tmp/art.bundle" none none none --only x

# A file name that holds a terminal escape and a newline is shown escaped, on one line, by every
# program that takes files (the game and the monkey take none): as input, as output and as a font.
bad=$'\e[31mred\nline.txt'
named_once() {
  run "$@"
  [ $rc -eq 1 ] || [ $rc -eq 2 ] || fail "'$*' exited $rc: $(head -c 300 "$tmp/err")"
  [ "$(wc -l < "$tmp/err")" -eq 1 ] || fail "'$*' should print one line, printed: $(head -c 300 "$tmp/err")"
  short_line "$tmp/err" "'$*'"
  said '\\x1b\[31mred\\nline\.txt'
}
named_once "$replay" --frames 1 --script "$tmp/no_such/$bad"
named_once "$replay" --frames 1 --field-file "$tmp/no_such/$bad"
named_once "$replay" --frames 1 --screenshot "1:$tmp/no_such/$bad"
named_once "$solve" "$tmp/no_such/$bad"
named_once "$prove" "$tmp/no_such/$bad"
named_once "$report" "$tmp/no_such/$bad"
named_once "$sheet" --fields "$tmp/no_such/$bad" "$tmp/fields.png"
named_once "$sheet" --pairs 304:305 "$tmp/no_such/$bad"
named_once "$fieldc" "$tmp/no_such/$bad" "$tmp/table.bin"
named_once "$fieldc" "$src/assets/fields" "$tmp/no_such/$bad"
named_once "$art" "$tmp/art.bundle" "$tmp/no_such/$bad" "$tmp/no_such/$bad" "$tmp/no_such/$bad"
named_once "$synth" "$tmp/no_such/$bad"
named_once "$icon" "$tmp/no_such/$bad" 16

# A FIFO with no writer, given as a field file or a script, is refused at once: opening it would
# wait for a writer for good.
mkfifo "$tmp/fifo"
for c in "$solve" "$prove" "$replay --frames 1 --field-file" "$replay --frames 1 --script"; do
  read -r -a words <<< "$c"
  rc=0
  timeout 10 "${words[@]}" "$tmp/fifo" > /dev/null 2> "$tmp/err" || rc=$?
  [ $rc -ne 124 ] || fail "'$c FIFO' still waited after 10 s"
  [ $rc -eq 2 ] || fail "'$c FIFO' exited $rc, expected 2: $(head -c 300 "$tmp/err")"
  [ "$(wc -l < "$tmp/err")" -eq 1 ] || fail "'$c FIFO' should print one line, printed: $(head -c 300 "$tmp/err")"
  said 'is not a regular file'
done

# The solver's numbers: durations and memory far past any run are taken as their ceiling (and the
# field is still solved and proven, not given up at once); what is not a finite number is refused.
field=$src/tests/fields/solver_three_short.txt
for limit in "--seconds 4.6e9" "--seconds 1e20" "--memory 2e10" "--memory 1e20"; do
  read -r -a words <<< "$limit"
  run "$solve" "$field" "${words[@]}"
  [ $rc -eq 0 ] || fail "'solve $limit' exited $rc: $(head -c 300 "$tmp/err")"
  said '139 frames: proven fastest'
  said "${words[0]} .* taking"
done
for bad_number in inf -inf nan 1e400 -1 ''; do
  for option in --seconds --memory; do expect_usage "$solve" "$field" $option "$bad_number"; done
done
# More threads than cores only take turns: capped at the cores, and said so.
cores=$(nproc)
run "$solve" "$field" --threads 1024 --stats
[ $rc -eq 0 ] || fail "'solve --threads 1024' exited $rc: $(head -c 300 "$tmp/err")"
said "more than the $cores cores"
said " s on $cores threads"
for bad_number in 0 2.5 -3 1e3; do expect_usage "$solve" "$field" --threads "$bad_number"; done
# The field report's numbers: whole numbers in range, or the usage (a huge one must not wrap).
for bad in 1e10 inf 0x5 0 101 t12; do expect_usage "$report" assets --only "$bad"; done
for bad in 2.5 1e3 0; do expect_usage "$report" assets --jobs "$bad"; done
# A move given first is quoted short, whatever its key.
expect_usage "$solve" "$field" --after "1 5 $(head -c 3000 /dev/zero | tr '\0' 'k')"
said "key 'kkkk.*\.\.\.' is not one of"

# The contact sheet: an empty list is refused, and a sheet is bounded before anything is drawn.
expect_usage "$sheet" --pairs '' "$tmp/pairs.png"
expect_usage "$sheet" --pairs '304:305,' "$tmp/pairs.png"
expect_usage "$sheet" "$tmp/sheet" --ids ''
expect_usage "$sheet" "$tmp/sheet" --width 200000 --ids 300
expect_usage "$sheet" "$tmp/sheet" --width 3000x --ids 300
# Fifty pairs of whole-screen backdrops: 10392 x 7718 pixels.
pairs=231:232
for _ in $(seq 49); do pairs+=,231:232; done
expect 2 "$sheet" --pairs "$pairs" "$tmp/pairs.png"
said 'pairs make a sheet of'
[ -e "$tmp/pairs.png" ] && fail "a refused contact sheet was written"
[ -e "$tmp/sheet-1.png" ] && fail "a refused contact sheet was written"

# Too little memory, on the game's main thread or on a sprite-decoding one: one line, "out of
# memory", and exit 1, never an abort. The address space is limited from the least the program
# starts in upwards, through the decoding of the sprites; a run with enough memory runs on (the
# game) or ends (the replay). The sanitizers reserve terabytes of address space, so their builds
# cannot run here.
if [ $sanitized -eq 1 ]; then
  echo "hardening: the low-memory cases are left out of a sanitizer build"
else
  # low_memory NAME STEPS PROGRAM ARGS...: STEPS runs, 20 MB apart.
  low_memory() {
    local name=$1 steps=$2 kb=40000 oom=0 status limit
    shift 2
    while (ulimit -v $kb && "$1" --help > /dev/null 2>&1); [ $? -ne 0 ]; do
      kb=$((kb + 10000))
      [ $kb -gt 400000 ] && fail "$name does not start in 400 MB"
    done
    for step in $(seq 0 $((steps - 1))); do
      limit=$((kb + step * 20000))
      status=0
      (ulimit -v $limit && exec timeout 2 "$@") > /dev/null 2> "$tmp/err" || status=$?
      case $status in
        0 | 124) ;;
        1)
          grep -qv "^$name: " "$tmp/err" && fail "$name in $limit KB said: $(head -c 300 "$tmp/err")"
          [ "$(tail -n 1 "$tmp/err")" = "$name: out of memory" ] && oom=$((oom + 1))
          ;;
        *) fail "$name in $limit KB exited $status: $(head -c 300 "$tmp/err")" ;;
      esac
    done
    [ $oom -gt 0 ] || fail "$name never ran out of memory in $kb to $limit KB"
  }
  low_memory quendrabel 8 "$game"
  low_memory quendrabel-replay 16 "$replay" --frames 60 --screenshot "60:$tmp/low.png"
fi

# Without a sound card or a sound server the game says so in its own one line, and alsa-lib adds
# nothing of its own. (A machine with a sound card cannot show this.)
if [ -e /proc/asound/cards ] && ! grep -q 'no soundcards' /proc/asound/cards; then
  echo "hardening: this machine has a sound card; the case without one is left out"
else
  mkdir "$tmp/runtime"
  rc=0
  env -u SDL_AUDIODRIVER -u PULSE_SERVER -u PIPEWIRE_REMOTE XDG_RUNTIME_DIR="$tmp/runtime" \
    timeout 2 "$game" > /dev/null 2> "$tmp/err" || rc=$?
  [ $rc -eq 124 ] || fail "the game without sound exited $rc: $(head -c 300 "$tmp/err")"
  [ "$(wc -l < "$tmp/err")" -eq 1 ] || fail "the game without sound said more than one line: $(head -c 600 "$tmp/err")"
  said '^quendrabel: no audio device, playing without sound'
fi
echo "hardening: ok"
