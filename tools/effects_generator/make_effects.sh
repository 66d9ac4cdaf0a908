#!/usr/bin/env bash
# Makes every effect of effects.txt into RESOURCES_FOLDER/Sounds/NonLanguage/<name>.wav:
#   make_effects.sh EFFECTS RESOURCES_FOLDER CACHE_FOLDER MUSICGEN
# Voice-like effects are espeak-ng, synthesised ones sox, tonal ones the music generator (MUSICGEN,
# given tunes/<file>). Each is then cut to 1.5 s at most, faded in and out softly and scaled to its
# peak. An effect whose line did not change is copied from CACHE_FOLDER.
set -euo pipefail

effects=$1 resources=$2 cache=$3 musicgen=$4
tunes=$(dirname "$effects")/tunes
# Changing the finishing chain below: change this too, so that no effect comes from the old one.
readonly chain_version=2  # 2: sox repeatable (-R): noise is the same on every build
readonly longest=1.5

command -v espeak-ng >/dev/null || { echo "make_effects: espeak-ng is missing (scripts/setup.sh)" >&2; exit 1; }
command -v sox >/dev/null || { echo "make_effects: sox is missing (scripts/setup.sh)" >&2; exit 1; }
mkdir -p "$cache" "$resources/Sounds/NonLanguage"

fail() { echo "make_effects: $effects: $*" >&2; exit 1; }

# The raw sound of one line, 44.1 kHz mono, into $1.
raw() {
  local out=$1 how=$2; shift 2
  case "$how" in
    voice)
      [ $# -ge 4 ] || fail "voice needs a voice, a pitch, a rate and words: $line"
      local voice=$1 pitch=$2 rate=$3; shift 3
      espeak-ng -v "$voice" -p "$pitch" -s "$rate" -g 2 -w "$out.dry.wav" -- "$*"
      sox -R "$out.dry.wav" -r 44100 -b 16 -c 1 "$out" highpass 90 lowpass -1 4200
      rm -f "$out.dry.wav" ;;
    synth)
      sox -R -n -r 44100 -b 16 -c 1 "$out" synth "$@" ;;
    tune)
      [ $# -eq 1 ] && [ -f "$tunes/$1" ] || fail "no tune $tunes/${1:-}: $line"
      local made="$cache/tune.$$"
      mkdir -p "$made"
      "$musicgen" "$made/music" "$made" "$tunes/$1" >/dev/null
      local name
      name=$(awk '$1 == "name" {print $2; exit}' "$tunes/$1")
      sox -R "$made/$name.wav" -r 44100 -b 16 -c 1 "$out"
      rm -rf "$made" ;;
    *) fail "unknown kind \"$how\": $line" ;;
  esac
}

declare -A used=()
count=0
while IFS= read -r line || [ -n "$line" ]; do
  case "$line" in ''|'#'*) continue ;; esac
  [[ $line =~ ^([A-Za-z0-9_]+)\ =\ (-[0-9]+(\.[0-9]+)?)\ +([a-z]+)\ +(.+)$ ]] || fail "cannot read: $line"
  name=${BASH_REMATCH[1]} peak=${BASH_REMATCH[2]} how=${BASH_REMATCH[4]} args=${BASH_REMATCH[5]}
  awk -v p="$peak" 'BEGIN {exit !(p <= -8)}' || fail "a peak above -8 dBFS: $line"
  extra=''
  [ "$how" = tune ] && extra=$(md5sum < "$tunes/$args" | cut -c1-32)
  key=$(printf '%s|%s|%s|%s|%s' "$chain_version" "$peak" "$how" "$args" "$extra" | md5sum | cut -c1-32)
  cached="$cache/$key.wav"
  used["$key.wav"]=1
  if [ ! -s "$cached" ]; then
    # shellcheck disable=SC2086  # the arguments are words of the line, split on purpose
    raw "$cached.raw.wav" "$how" $args
    length=$(soxi -D "$cached.raw.wav")
    length=$(awk -v l="$length" -v m="$longest" 'BEGIN {print (l > m ? m : l)}')
    sox -R "$cached.raw.wav" "$cached.tmp.wav" trim 0 "$length" fade q 0.015 "$length" 0.06 gain -n "$peak"
    mv "$cached.tmp.wav" "$cached"
    rm -f "$cached.raw.wav"
  fi
  out="$resources/Sounds/NonLanguage/$name.wav"
  cmp -s "$cached" "$out" 2>/dev/null || cp "$cached" "$out"
  count=$((count + 1))
done < "$effects"
for file in "$cache"/*.wav; do
  [ -e "$file" ] && [ -z "${used[$(basename "$file")]:-}" ] && rm -f "$file"
done
echo "make_effects: $count effects"
