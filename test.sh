#!/usr/bin/env bash
# Builds everything (installing what it needs on first use) and runs every test.
# With CI set, warnings are errors.
set -euo pipefail
cd "$(dirname "$0")"
bash .ci/deps
preset=release
[ -n "${CI:-}" ] && preset=ci
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
