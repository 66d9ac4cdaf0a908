#!/usr/bin/env bash
# Builds the game (optimised) and runs it: in a window where there is a display, headless
# where there is none. Extra arguments go to the game (see `nightlight --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release
cmake --build --preset release --target nightlight
game=./build/release/app/nightlight
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
echo "play: no display found, running headless"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
exec "$game" --headless --frames 600 "$@"
