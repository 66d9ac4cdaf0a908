#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz for N seconds (default 60) on its seed corpus and prints
# executions and crashes per target. Builds nothing: first
#   cmake --preset fuzz && cmake --build --preset fuzz -j 3
# The corpus (build/fuzz/corpus/<target>) is seeded by scripts/make-fuzz-corpus.sh and keeps
# what fuzzing finds; crashing inputs land in build/fuzz/artifacts/<target>/.
# FUZZ_PARALLEL=K runs K targets at once (default 1). Exit status 1 when anything crashed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
parallel="${FUZZ_PARALLEL:-1}"
build="$root/build/fuzz"
corpus="$build/corpus"
logs="$build/fuzz-logs"

shopt -s nullglob
targets=("$build"/fuzz/*_fuzz)
if [ "${#targets[@]}" = 0 ]; then
  echo "fuzz.sh: no fuzz targets in $build/fuzz; build them with the fuzz preset first" >&2
  exit 2
fi
"$root/scripts/make-fuzz-corpus.sh" "$corpus" >/dev/null
mkdir -p "$logs"
# Undefined behaviour counts as a crash (with its input kept), not as a line in the log.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

run() {  # run BINARY
  local name target
  name="$(basename "$1")"
  target="${name%_fuzz}"
  mkdir -p "$build/artifacts/$target"
  # libFuzzer stops at the first crash; its exit status and the artifact tell.
  "$1" "$corpus/$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target/" >"$logs/$target.log" 2>&1 || true
}

running=0
for binary in "${targets[@]}"; do
  run "$binary" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

crashed=0
printf '%-22s %12s %10s %8s %8s\n' target executions "per second" corpus crashes
for binary in "${targets[@]}"; do
  name="$(basename "$binary")"
  target="${name%_fuzz}"
  log="$logs/$target.log"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  # One "Test unit written to" line per crash, leak, timeout or out-of-memory input.
  crashes="$(grep -c 'Test unit written to' "$log" || true)"
  files="$(find "$corpus/$target" -type f | wc -l)"
  printf '%-22s %12s %10s %8s %8s\n' "$target" "${runs:-?}" "${rate:-?}" "$files" "$crashes"
  if [ "$crashes" != 0 ] || [ -z "$runs" ]; then crashed=1; fi
done
[ "$crashed" = 0 ] || echo "fuzz.sh: see $logs and $build/artifacts" >&2
exit "$crashed"
