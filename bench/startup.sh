#!/usr/bin/env bash
# Process start to first presented frame, measured from outside: the time just before the launch,
# against the wall clock the program reads right after its first present. Runs it RUNS times.
#   bench/startup.sh BUILD_DIR [RUNS]
set -euo pipefail
bin="$1/bench/startup_bench"
runs="${2:-10}"
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  presented=$("$bin" first-frame 2>/dev/null)
  echo $(( (presented - start) / 1000 ))
done | sort -n | awk '{ v[NR] = $1 } END { printf "first presented frame, %d runs: median %.1f ms, min %.1f ms, max %.1f ms\n", NR, v[int((NR + 1) / 2)] / 1000, v[1] / 1000, v[NR] / 1000 }'
