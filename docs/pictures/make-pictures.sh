#!/usr/bin/env bash
# Draws the README's pictures with the game itself: a headless evening played by --autoplay,
# photographed in the house (before the first room) and in the bear kids' bedroom.
#   docs/pictures/make-pictures.sh [path/to/nightlight]   (default build/dev/app/nightlight)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../../build/dev/app/nightlight}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
NIGHTLIGHT_DATA_DIR=$work/data NIGHTLIGHT_CACHE_DIR=$work/cache \
  "$game" --headless --autoplay --size 1040x480 --seconds 13 \
  --screenshot-at 6.5,12 --screenshot-dir "$work/shots" > "$work/run.log" 2>&1 ||
  true  # the evening is cut short after the second picture, which autoplay reports
cp "$work/shots/screenshot-01-at-6.50s.png" "$here/house.png"
cp "$work/shots/screenshot-02-at-12.00s.png" "$here/kids-bedroom.png"
echo "pictures: $here/house.png $here/kids-bedroom.png"
