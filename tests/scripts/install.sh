#!/usr/bin/env bash
# The game installed as a desktop game: `cmake --install` into a scratch DESTDIR gives exactly the
# executable, the desktop entry, the icons, the metainfo, the manual page and the documents, under
# one application id; both desktop validators pass them without a warning; each icon is as large
# as its folder says; the installed executable answers --help, --version and a bad argument. Then,
# started in an X server from a folder it may not write to, it opens its window with the installed
# icon and the desktop entry's window class, writes nothing and opens nothing of its own.
set -uo pipefail
build=$1
source_dir=$2
source "$source_dir/tools/scripts/x_session.sh"
tmp=$x_tmp
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for tool in desktop-file-validate appstreamcli Xvfb xdotool xprop strace convert; do
  command -v "$tool" > /dev/null || fail "$tool is not installed"
done

prefix=/opt/quendrabel
DESTDIR=$tmp/root cmake --install "$build" --prefix "$prefix" > "$tmp/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$tmp/install.log")"
root=$tmp/root$prefix
share=$root/share

# The application id is the desktop entry's name; every other file must carry the same one.
entries=("$share"/applications/*.desktop)
[ ${#entries[@]} -eq 1 ] && [ -f "${entries[0]}" ] || fail "expected one desktop entry, found: ${entries[*]}"
id=$(basename "${entries[0]}" .desktop)
[[ $id =~ ^[a-z0-9]+(\.[a-z0-9]+){2,}$ ]] || fail "application id '$id' is not a reverse-DNS name"

sizes=(16 24 32 48 64 128 256 512)
expected=(bin/quendrabel "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
  share/man/man6/quendrabel.6 share/doc/quendrabel/README.md share/doc/quendrabel/copyright)
for s in "${sizes[@]}"; do expected+=("share/icons/hicolor/${s}x$s/apps/$id.png"); done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort) \
  > "$tmp/files.diff" || fail "installed files differ from the expected list (< expected, > installed):
$(cat "$tmp/files.diff")"

desktop-file-validate "${entries[0]}" > "$tmp/desktop.out" 2>&1 || fail "desktop-file-validate: $(cat "$tmp/desktop.out")"
[ -s "$tmp/desktop.out" ] && fail "desktop-file-validate warned: $(cat "$tmp/desktop.out")"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" > "$tmp/appstream.out" 2>&1 ||
  fail "appstreamcli validate: $(cat "$tmp/appstream.out")"
grep -E '^[EW]:' "$tmp/appstream.out" && fail "appstreamcli warned: $(cat "$tmp/appstream.out")"

# The names that tie the files together, which neither validator checks against the others.
grep -qx "Icon=$id" "${entries[0]}" || fail "the desktop entry does not name the icon $id"
grep -q "<id>$id</id>" "$share/metainfo/$id.metainfo.xml" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo does not launch $id.desktop"
wm_class=$(sed -n 's/^StartupWMClass=//p' "${entries[0]}")
# The screenshots are named by their address under the home page, where the tree's docs/ is put.
home=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$share/metainfo/$id.metainfo.xml")
shots=$(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$share/metainfo/$id.metainfo.xml")
[ "$(wc -w <<< "$shots")" -ge 2 ] || fail "the metainfo names fewer than two screenshots"
for url in $shots; do
  [ -n "$home" ] && [[ $url == "$home"/* ]] || fail "screenshot $url is not under the home page '$home'"
  [ -f "$source_dir/${url#"$home"/}" ] || fail "screenshot $url is not in the tree"
done

# Width and height are the big-endian words at bytes 16 and 20 of a PNG, after the signature and
# the IHDR chunk's length and type.
for s in "${sizes[@]}"; do
  png=$share/icons/hicolor/${s}x$s/apps/$id.png
  read -r -a head < <(od -An -v -tu1 -N24 "$png" | tr -s ' \n' ' ')
  [ "${head[*]:0:8}" = "137 80 78 71 13 10 26 10" ] || fail "$png is not a PNG"
  w=$(((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19]))
  h=$(((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23]))
  [ "$w" -eq "$s" ] && [ "$h" -eq "$s" ] || fail "$png is ${w}x$h, not ${s}x$s"
done
# Each size is drawn for itself: the 16-pixel icon is not the large one shrunk.
convert "$share/icons/hicolor/512x512/apps/$id.png" -resize 16x16 "$tmp/shrunk.png"
diff_pixels=$(compare -metric AE -fuzz 10% "$tmp/shrunk.png" "$share/icons/hicolor/16x16/apps/$id.png" null: 2>&1)
[ "${diff_pixels%% *}" -gt 20 ] || fail "the 16-pixel icon is the 512-pixel one scaled ($diff_pixels pixels differ)"

game=$root/bin/quendrabel
out=$("$game" --help 2> "$tmp/err")
rc=$?
[ $rc -eq 0 ] || fail "--help: exit status $rc"
[[ $out == Usage:\ quendrabel* ]] || fail "--help printed: $out"
[ -s "$tmp/err" ] && fail "--help wrote to standard error: $(cat "$tmp/err")"
usage=$out
[ "$("$game" -h 2> /dev/null)" = "$usage" ] || fail "-h does not print what --help does"
out=$("$game" --version 2> "$tmp/err")
rc=$?
[ $rc -eq 0 ] && [ "$out" = "Quendrabel 1.0" ] || fail "--version: exit status $rc, printed '$out'"
for bad in --no-such-option -v "--help --version" "--fullscreen --help" field; do
  # shellcheck disable=SC2086  # the two-word case is meant to be two arguments
  out=$("$game" $bad 2> "$tmp/err")
  rc=$?
  [ $rc -eq 2 ] || fail "'$bad': exit status $rc, not 2"
  [ -z "$out" ] || fail "'$bad' printed on standard output: $out"
  [ "$(tail -n +2 "$tmp/err")" = "$usage" ] ||
    fail "'$bad' did not print a line and the usage on standard error: $(cat "$tmp/err")"
done

# From anywhere, with no write access: a working folder and a home the game's user may not write
# (as root, whom permissions do not stop, the game runs as nobody).
mkdir -p "$tmp/cwd" "$tmp/home"
chmod 755 "$tmp" "$tmp/cwd" "$tmp/home"
chmod -R a+rX "$tmp/root"
as_player=()
[ "$(id -u)" -eq 0 ] && as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
touch "$tmp/before"
start_x || fail "Xvfb did not start: $(cat "$tmp/xvfb.err")"
# In a sanitizer build the X and GL client libraries leave a few blocks behind at exit; the
# headless tests check the game's own memory for leaks.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
(cd "$tmp/cwd" && exec env -i PATH=/usr/bin:/bin HOME="$tmp/home" DISPLAY="$DISPLAY" SDL_AUDIODRIVER=dummy \
  ASAN_OPTIONS="$ASAN_OPTIONS" strace -f -qq -o "$tmp/trace" -e trace=%file "${as_player[@]}" \
  "$game" > /dev/null 2> "$tmp/game.err") &
game_pid=$!
wid=
for _ in $(seq 150); do
  wid=$(xdotool search --name Quendrabel 2> /dev/null | head -1)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "no window appeared; the game said: $(cat "$tmp/game.err")"
sleep 1
xprop -id "$wid" WM_CLASS > "$tmp/class"
xprop -id "$wid" -notype 32c _NET_WM_ICON > "$tmp/icon_prop"
# The game is strace's child; SDL takes the signal for a close request.
pkill -TERM -P "$game_pid" || fail "the game is not running"
wait "$game_pid"
rc=$?
game_pid=
[ $rc -eq 0 ] || fail "the game exited with status $rc: $(cat "$tmp/game.err")"

grep -q "\"$wm_class\"" "$tmp/class" || fail "window class $(cat "$tmp/class") is not the desktop entry's $wm_class"
# The window's icon, width and height then ARGB words, against the installed 64-pixel icon.
tr -d ',' < "$tmp/icon_prop" | cut -d= -f2 | tr -s ' ' '\n' | sed '/^$/d' > "$tmp/icon_words"
convert "$share/icons/hicolor/64x64/apps/$id.png" -depth 8 rgba:- | od -An -v -tu1 |
  awk 'BEGIN { print 64; print 64 } { for (i = 1; i <= NF; ++i) { v[n++] = $i; if (n == 4) {
    printf "%.0f\n", ((v[3] * 256 + v[0]) * 256 + v[1]) * 256 + v[2]; n = 0 } } }' > "$tmp/icon_expected"
cmp -s "$tmp/icon_words" "$tmp/icon_expected" ||
  fail "the window icon is not the installed 64-pixel icon (first words: $(head -c 80 "$tmp/icon_words" | tr '\n' ' '))"

# Nothing written in the folders the game could reach, and no file of its own opened: every path
# it opened is the system's, the X server's, or its own executable.
written=$(find "$tmp/cwd" "$tmp/home" "$tmp/root" -newer "$tmp/before" -print)
[ -z "$written" ] || fail "the game wrote: $written"
grep -E 'O_WRONLY|O_RDWR|O_CREAT' "$tmp/trace" | grep -vE '"/dev/|"/tmp/\.X11-unix/|"/proc/|"/run/' &&
  fail "the game opened a file for writing"
grep -vE '= -1 |"/(usr|lib|lib64|etc|dev|proc|sys|run|var/lib)[/"]|"/tmp/\.X11-unix/|^[0-9]+ +(\+\+\+|---)' "$tmp/trace" |
  grep -vE '"(/)?"' | grep -F '"' | grep -vF "\"$game\"" > "$tmp/opened"
[ -s "$tmp/opened" ] && fail "the game opened files outside the system's folders:
$(head "$tmp/opened")"
echo "install: ok ($id, ${#expected[@]} files)"
