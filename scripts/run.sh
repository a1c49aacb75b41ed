#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it (extra arguments go to the game).
# Without a display and without arguments the automatic player plays every level headless, from
# a fresh store of its own (the player's progress is left alone), and prints its table.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target marrowfen
if [[ $# -eq 0 && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    store="$(mktemp -d)"
    trap 'rm -rf "$store"' EXIT
    echo "No display found: the automatic player plays every level headless."
    status=0
    ./build/release/marrowfen --autoplay --headless --fixed-dt 0.02 --data-dir "$store" || status=$?
    exit "$status"
fi
exec ./build/release/marrowfen "$@"
