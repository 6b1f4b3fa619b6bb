#!/usr/bin/env bash
# Builds the game (installing what it needs on first use) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
bash .ci/deps
cmake --preset release >/dev/null
cmake --build --preset release --target quendrabel
exec ./build/release/src/quendrabel
