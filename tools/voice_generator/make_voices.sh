#!/usr/bin/env bash
# Speaks every phrase of phrases.txt with espeak-ng and softens it with sox:
#   make_voices.sh PHRASES RESOURCES_FOLDER CACHE_FOLDER
# Voice lines go to RESOURCES_FOLDER/Sounds/MultiLanguage/<Language>/<clip>.wav, the rate-me
# question to RESOURCES_FOLDER/RateMeModuleRes/rateme_<Language>.wav. A clip whose words and
# voice did not change is copied from CACHE_FOLDER instead of spoken again.
set -euo pipefail

phrases=$1 resources=$2 cache=$3
# Changing the sound chain below: change this too, so that no clip comes from the old chain.
readonly chain_version=2
readonly peak_db=-7

command -v espeak-ng >/dev/null || { echo "make_voices: espeak-ng is missing (scripts/setup.sh)" >&2; exit 1; }
command -v sox >/dev/null || { echo "make_voices: sox is missing (scripts/setup.sh)" >&2; exit 1; }
mkdir -p "$cache"

# One clip: espeak-ng's dry voice, resampled, a gentle high-pass against rumble, a gentle
# low-pass and a dip at 4 kHz against the synthetic buzz, a quiet lead-in, a short tail with a
# touch of room (mono), fades at both ends, peak at -7 dBFS.
speak() {
  local voice=$1 pitch=$2 rate=$3 text=$4 out=$5
  local key
  key=$(printf '%s|%s|%s|%s|%s' "$chain_version" "$voice" "$pitch" "$rate" "$text" | md5sum | cut -c1-32)
  local cached="$cache/$key.wav"
  used["$key.wav"]=1
  if [ ! -s "$cached" ]; then
    local dry="$cache/$key.dry.wav"
    espeak-ng -v "$voice" -p "$pitch" -s "$rate" -g 4 -w "$dry" -- "$text"
    sox "$dry" -r 44100 -b 16 -c 1 "$cached.tmp.wav" \
      highpass 90 lowpass -1 3800 equalizer 4000 1q -4 pad 0.08@0 0.3 reverb 12 60 40 0 0 \
      reverse fade q 0.25 reverse fade q 0.03 gain -n "$peak_db"
    mv "$cached.tmp.wav" "$cached"
    rm -f "$dry"
  fi
  mkdir -p "$(dirname "$out")"
  cmp -s "$cached" "$out" 2>/dev/null || cp "$cached" "$out"
}

declare -A used=()
language='' voice='' pitch='' rate='' count=0
while IFS= read -r line || [ -n "$line" ]; do
  case "$line" in ''|'#'*) continue ;; esac
  if [[ $line =~ ^\[([A-Za-z]+)\]\ +([^ ]+)\ +([0-9]+)\ +([0-9]+)$ ]]; then
    language=${BASH_REMATCH[1]} voice=${BASH_REMATCH[2]} pitch=${BASH_REMATCH[3]} rate=${BASH_REMATCH[4]}
    continue
  fi
  if [ -z "$language" ] || [[ $line != *' = '* ]]; then
    echo "make_voices: $phrases: cannot read: $line" >&2
    exit 1
  fi
  clip=${line%% = *} text=${line#* = }
  if [ "$clip" = rateme ]; then
    out="$resources/RateMeModuleRes/rateme_$language.wav"
  else
    out="$resources/Sounds/MultiLanguage/$language/$clip.wav"
  fi
  speak "$voice" "$pitch" "$rate" "$text" "$out"
  count=$((count + 1))
done < "$phrases"
# Clips of words or voices no longer in the list leave the cache.
for file in "$cache"/*.wav; do
  [ -e "$file" ] && [ -z "${used[$(basename "$file")]:-}" ] && rm -f "$file"
done
echo "make_voices: $count clips"
