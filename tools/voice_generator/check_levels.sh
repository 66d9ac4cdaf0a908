#!/usr/bin/env bash
# Measures every generated voice, music and button clip with sox: each must exist, last longer
# than 0.05 s and peak at -6 dBFS or below.
#   check_levels.sh PHRASES RESOURCES_FOLDER
set -euo pipefail
phrases=$1 resources=$2
readonly limit=0.5012  # -6 dBFS

expected=()
language=''
while IFS= read -r line || [ -n "$line" ]; do
  case "$line" in ''|'#'*) continue ;; esac
  if [[ $line =~ ^\[([A-Za-z]+)\] ]]; then language=${BASH_REMATCH[1]}; continue; fi
  clip=${line%% = *}
  if [ "$clip" = rateme ]; then
    expected+=("$resources/RateMeModuleRes/rateme_$language.wav")
  else
    expected+=("$resources/Sounds/MultiLanguage/$language/$clip.wav")
  fi
done < "$phrases"
for name in "Music/00_MenuLoop.ogg" "Music/00_Night_bg_Loop.ogg" "Music/GameBackground.ogg" \
            "NonLanguage/00_Button_01.wav" "NonLanguage/00_Button_02.wav" \
            "NonLanguage/Button - Click.wav"; do
  expected+=("$resources/Sounds/$name")
done

failures=0 loudest=0
for file in "${expected[@]}"; do
  if [ ! -f "$file" ]; then
    echo "missing: $file"; failures=$((failures + 1)); continue
  fi
  stats=$(sox "$file" -n stat 2>&1)
  max=$(awk '/^Maximum amplitude/ {print $3}' <<<"$stats")
  min=$(awk '/^Minimum amplitude/ {print $3}' <<<"$stats")
  length=$(awk '/^Length/ {print $3}' <<<"$stats")
  peak=$(awk -v a="$max" -v b="$min" 'BEGIN {b = -b; print (a > b ? a : b)}')
  loudest=$(awk -v a="$peak" -v b="$loudest" 'BEGIN {print (a > b ? a : b)}')
  if awk -v p="$peak" -v l="$limit" -v s="$length" 'BEGIN {exit !(p > l || s < 0.05)}'; then
    echo "too loud or empty: $file (peak $peak, $length s)"; failures=$((failures + 1))
  fi
done
loudest_db=$(awk -v p="$loudest" 'BEGIN {printf "%.2f", 20 * log(p) / log(10)}')
echo "check_levels: ${#expected[@]} clips, loudest peak $loudest ($loudest_db dBFS), $failures problems"
[ "$failures" -eq 0 ]
