#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it (extra arguments go to the game).
# Without a display it plays the built-in demo headless and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target marrowfen
exec ./build/release/marrowfen "$@"
