#!/usr/bin/env bash
# Builds the game (optimised) and runs it: in a window where there is a display, headless where
# there is none (then it writes a few screenshots so you can see the run). Extra arguments go to
# the game (see `nightlight --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release
cmake --build --preset release --target nightlight
game=./build/release/app/nightlight
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  status=0
  "$game" "$@" || status=$?
  # 3: the window could not be opened although a display is named; fall back to headless.
  [ "$status" -ne 3 ] && exit "$status"
fi
echo "play: no window available, running headless; screenshots go to ./screenshots"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
exec "$game" --headless --seconds 10 --screenshot-at 1,5,10 --screenshot-dir screenshots "$@"
