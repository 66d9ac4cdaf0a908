#!/usr/bin/env bash
# Measures every effect of effects.txt with sox: each must exist, last 0.05 to 1.5 s, peak at
# -6 dBFS or below and start softly (nothing above -20 dBFS in its first 5 ms).
#   check_effects.sh EFFECTS RESOURCES_FOLDER
set -euo pipefail
effects=$1 resources=$2
readonly limit=0.5012 onset_limit=0.1

peak_of() {
  sox "$1" -n "${@:2}" stat 2>&1 | awk '/^Maximum amplitude/ {a = $3} /^Minimum amplitude/ {b = -$3}
                              END {print (a > b ? a : b)}'
}

failures=0 count=0 loudest=0
while IFS= read -r line || [ -n "$line" ]; do
  [[ $line =~ ^([A-Za-z0-9_]+)\ =\  ]] || continue
  file="$resources/Sounds/NonLanguage/${BASH_REMATCH[1]}.wav"
  count=$((count + 1))
  if [ ! -f "$file" ]; then
    echo "missing: $file"; failures=$((failures + 1)); continue
  fi
  length=$(soxi -D "$file")
  peak=$(peak_of "$file")
  onset=$(peak_of "$file" trim 0 0.005)
  loudest=$(awk -v a="$peak" -v b="$loudest" 'BEGIN {print (a > b ? a : b)}')
  if awk -v p="$peak" -v l="$limit" -v s="$length" -v o="$onset" -v ol="$onset_limit" \
       'BEGIN {exit !(p > l || s < 0.05 || s > 1.5 || o > ol)}'; then
    echo "too loud, too long, empty or a hard start: $file (peak $peak, $length s, first 5 ms $onset)"
    failures=$((failures + 1))
  fi
done < "$effects"
loudest_db=$(awk -v p="$loudest" 'BEGIN {printf "%.2f", (p > 0 ? 20 * log(p) / log(10) : -200)}')
echo "check_effects: $count effects, loudest peak $loudest ($loudest_db dBFS), $failures problems"
[ "$failures" -eq 0 ]
