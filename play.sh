#!/usr/bin/env bash
# Builds the game (installing only what building and running it need, on first use) and starts it;
# arguments go to the game (--fullscreen, --help).
set -euo pipefail
cd "$(dirname "$0")"
bash .ci/deps play
cmake --preset play >/dev/null
cmake --build --preset play --target quendrabel
exec ./build/play/src/quendrabel "$@"
