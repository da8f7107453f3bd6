#!/usr/bin/env bash
# Installs what is missing, builds the game in release mode and runs it.
# The game has no window backend yet: it boots the first scene headless, runs three seconds of
# frames and prints the log. Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZEM_BUILD_TESTS=OFF -DZEM_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target zem_game -j"$(nproc)"
exec ./build/release/app/game/zem_game --headless --seconds 3 "$@"
