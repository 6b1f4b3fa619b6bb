#!/usr/bin/env bash
# The game as a player starts it, in a real X window (an X server of its own, Xvfb), measured from
# outside, once with SDL's own choice of renderer and once with SDL_RENDER_DRIVER=software:
#   - at the main menu (AT seconds after launch, 20 by default; the intro takes 14.2 s), VmRSS,
#     VmHWM and threads from /proc, and where the resident memory lies: the executable's code and
#     data, the embedded art and sound bundles' pages, the libraries, the window's surface (MIT-SHM)
#     and the anonymous memory (heap, decoded sprites and sounds, stacks);
#   - over RUNS launches, the time from exec to the window mapped and to its first frame drawn
#     (the first damage to the window: the first present), and the windows created and mapped;
#   - with SESSION (a number of fields, 1 to 20), bench/session_bench in a window of the same
#     server: that many fields played through their solutions from start-up (all 20 take some 12
#     minutes), its VmHWM, threads and every frame's CPU time (the game library on the SDL backend
#     with SDL's own choices, driven by the session's script instead of a player's hands).
#   bench/window_memory.sh BUILD_DIR [RUNS] [AT] [SESSION]
# How the memory divides inside the process, by group of the catalogue, is session_bench's own
# report without a window.
# The executable is synced first, so that its pages are clean as an installed game's are (the
# embedded bundles' pages can then be handed back once decoded). Audio goes to SDL's dummy driver,
# which mixes as a device would.
set -euo pipefail
build=$1
runs=${2:-10}
at=${3:-20}
session=${4:-0}
game=$build/src/quendrabel
[ -x "$game" ] || { echo "no game at $game" >&2; exit 1; }
source "$(dirname "$0")/../tools/scripts/x_session.sh"
start_x || { cat "$x_tmp/xvfb.err" >&2; exit 1; }
build_x_watch || { cat "$x_tmp/x_watch.err" >&2; exit 1; }
sync "$game"
# The bundles' places in the executable, from its symbols.
nm "$game" | awk '/quendrabel_(art|sound)_bundle_(begin|end)$/ { print $3, $1 }' > "$x_tmp/symbols"

launch() {  # RENDER_DRIVER WATCH_FILE: starts the game, sets game_pid and launched (ns)
  start_x_watch "$2" || { echo "the window watcher did not start" >&2; exit 1; }
  launched=$(date +%s%N)
  SDL_RENDER_DRIVER=$1 SDL_AUDIODRIVER=dummy "$game" > /dev/null 2>&1 &
  game_pid=$!
}
finish() {
  kill "$game_pid" 2> /dev/null || true
  wait "$game_pid" 2> /dev/null || true
  game_pid=
  kill "$x_watch_pid" 2> /dev/null || true
  wait "$x_watch_pid" 2> /dev/null || true
  x_watch_pid=
}

# Resident memory of the running game, by where it lies.
breakdown() {
  python3 - "$game_pid" "$game" "$x_tmp/symbols" <<'PY'
import os, re, struct, sys
pid, exe, symfile = sys.argv[1], os.path.realpath(sys.argv[2]), sys.argv[3]
status = {}
for line in open(f"/proc/{pid}/status"):
    k, _, v = line.partition(":")
    status[k] = v.strip()
kb = lambda k: int(status[k].split()[0])
print(f"  VmRSS {kb('VmRSS') / 1024:.1f} MB, VmHWM {kb('VmHWM') / 1024:.1f} MB, threads {status['Threads']}")
parts = {"executable (code, data)": 0, "libraries": 0, "window surface (MIT-SHM)": 0,
         "anonymous (heap, sprites, sounds, stacks)": 0, "other files": 0}
base = None
name = None
for line in open(f"/proc/{pid}/smaps"):
    m = re.match(r"^([0-9a-f]+)-([0-9a-f]+) (\S+) ([0-9a-f]+) \S+ (\d+)\s*(.*)$", line)
    if m:
        name = m.group(6)
        if name == exe and int(m.group(4), 16) == 0 and base is None:
            base = int(m.group(1), 16)
        continue
    if line.startswith("Rss:"):
        rss = int(line.split()[1])
        if name == exe:
            parts["executable (code, data)"] += rss
        elif name.startswith("/SYSV"):
            parts["window surface (MIT-SHM)"] += rss
        elif ".so" in name:
            parts["libraries"] += rss
        elif name == "" or name.startswith("["):
            parts["anonymous (heap, sprites, sounds, stacks)"] += rss
        else:
            parts["other files"] += rss
sym = dict(l.split() for l in open(symfile))
page = os.sysconf("SC_PAGE_SIZE")
def resident(begin, end):
    n = 0
    with open(f"/proc/{pid}/pagemap", "rb") as f:
        f.seek(begin // page * 8)
        data = f.read(((end + page - 1) // page - begin // page) * 8)
    for (v,) in struct.iter_unpack("Q", data):
        n += (v >> 63) & 1
    return n * page // 1024
for b in ("art", "sound"):
    lo, hi = int(sym[f"quendrabel_{b}_bundle_begin"], 16), int(sym[f"quendrabel_{b}_bundle_end"], 16)
    r = resident(base + lo, base + hi)
    parts["executable (code, data)"] -= r
    parts[f"embedded {b} bundle, {(hi - lo) / 1e6:.1f} MB"] = r
for k, v in parts.items():
    print(f"    {v / 1024:7.1f} MB  {k}")
PY
}

ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) / 1e6 }'; }
for driver in "" software; do
  label=${driver:-"as SDL chooses"}
  echo "renderer $label:"
  launch "$driver" "$x_tmp/windows"
  sleep "$at"
  kill -0 "$game_pid" 2> /dev/null || { echo "the game ended before the menu" >&2; exit 1; }
  echo " at the main menu, $at s after launch:"
  breakdown
  finish
  : > "$x_tmp/times"
  for _ in $(seq "$runs"); do
    launch "$driver" "$x_tmp/w"
    for _ in $(seq 300); do grep -q '^drawn' "$x_tmp/w" && break; sleep 0.01; done
    sleep 0.2
    finish
    mapped=$(awk '$1 == "map" { print $2; exit }' "$x_tmp/w")
    drawn=$(awk '$1 == "drawn" { print $2; exit }' "$x_tmp/w")
    echo "$(ms "$launched" "$mapped") $(ms "$launched" "$drawn") $(grep -c '^create .* 1024x749$' "$x_tmp/w") $(grep -c '^map' "$x_tmp/w")" >> "$x_tmp/times"
  done
  awk -v n="$runs" '
    { m[NR] = $1; d[NR] = $2; c += $3; p += $4 }
    function median(a,   i, j, t, k) {
      k = 0; for (i in a) s[++k] = a[i]
      for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (s[j] < s[i]) { t = s[i]; s[i] = s[j]; s[j] = t }
      return sprintf("median %.1f ms (%.1f to %.1f)", (s[int((k + 1) / 2)] + s[int(k / 2) + 1]) / 2, s[1], s[k])
    }
    END {
      printf " start-up over %d launches: exec to window mapped %s; to first frame drawn %s\n", n, median(m), median(d)
      printf " windows of the game'"'"'s size created %.1f, mapped %.1f a launch\n", c / n, p / n
    }' "$x_tmp/times"
done

if [ "$session" -gt 0 ]; then
  bench=$build/bench/session_bench
  [ -x "$bench" ] || { echo "no session benchmark at $bench" >&2; exit 1; }
  sync "$bench"
  echo "a session in the window (bench/session_bench --window --fields $session):"
  SDL_AUDIODRIVER=dummy "$bench" --window --fields "$session" | sed 's/^/ /'
fi
