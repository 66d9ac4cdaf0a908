#!/usr/bin/env bash
# Plays the whole evening headless (--autoplay) in every language the game offers on every
# platform it emulates and prints one row per run: whether it completed, the game time, what it
# met on the way (rate-me dialogues answered, full-screen ads closed, the banner) and the wall
# time. Builds nothing: first
#   cmake --preset dev && cmake --build --preset dev -j 3 --target nightlight
# Exit status 1 when any evening did not complete. Each run gets fresh data and cache folders.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${NIGHTLIGHT:-$root/build/dev/app/nightlight}"
languages=(English Spanish Italian Polish Portuguese Russian French)
platforms=(desktop android ios)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failed=0
printf '%-11s %-8s %-9s %10s %8s %5s %7s %8s\n' language platform result "game s" "rate-me" ads banner "wall s"
for language in "${languages[@]}"; do
  for platform in "${platforms[@]}"; do
    run="$work/$language-$platform"
    mkdir -p "$run"
    start=$(date +%s.%N)
    status=0
    "$game" --headless --autoplay --language "$language" --platform "$platform" \
      --data-dir "$run/data" --cache-dir "$run/cache" >"$run/out" 2>&1 || status=$?
    wall=$(echo "$(date +%s.%N) - $start" | bc)
    line="$(grep -a 'the evening is complete after' "$run/out" || true)"
    if [ "$status" = 0 ] && [ -n "$line" ]; then
      result=complete
      seconds="$(sed -n 's/.*complete after \([0-9.]*\) s.*/\1/p' <<<"$line")"
      rateme="$(sed -n 's/.*rate-me dialogues answered: \([0-9]*\).*/\1/p' <<<"$line")"
      ads="$(sed -n 's/.*full-screen ads closed: \([0-9]*\).*/\1/p' <<<"$line")"
      banner="$(sed -n 's/.*banner seen: \([a-z]*\)).*/\1/p' <<<"$line")"
    else
      result="FAILED"
      seconds=- rateme=- ads=- banner=-
      failed=1
      grep -a 'nightlight: autoplay' "$run/out" >&2 || tail -3 "$run/out" >&2
    fi
    printf '%-11s %-8s %-9s %10s %8s %5s %7s %8.2f\n' "$language" "$platform" "$result" \
      "$seconds" "$rateme" "$ads" "$banner" "$wall"
  done
done
exit "$failed"
