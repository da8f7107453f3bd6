#!/usr/bin/env bash
# Installs what is missing, builds the game in release mode and runs it: in a 1280x720 window
# when there is a display, headless otherwise. Extra arguments go to the game (try --help).
# Without a display and without arguments it plays a short headless run and prints the log.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZEM_BUILD_TESTS=OFF -DZEM_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target zem_game -j"$(nproc)"
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  set -- --headless --seconds 3
fi
exec ./build/release/app/game/zem_game "$@"
