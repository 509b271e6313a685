#!/usr/bin/env bash
# Runs every fuzz target built in build-fuzz/fuzz (`make fuzz` builds them)
# for FUZZ_SECONDS each (default 600), FUZZ_PARALLEL at a time (default 1),
# from the seeds in tests/fuzz/corpus/<target>/ and what earlier runs added
# (build-fuzz/corpus/<target>/). Prints, per target, the executions reached,
# the inputs it found new paths with, and whether it found a fault; a fault
# leaves its input in build-fuzz/findings/<target>/ and fails the run.
# The table is kept in build-fuzz/fuzz-report.txt.
set -uo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${FUZZ_SECONDS:-600}
PARALLEL=${FUZZ_PARALLEL:-1}
# Absolute paths: each target works in a scratch folder of its own.
ROOT=$(pwd)
BIN=$ROOT/build-fuzz/fuzz
OUT=$ROOT/build-fuzz
REPORT=$OUT/fuzz-report.txt

shopt -s nullglob
targets=()
for exe in "$BIN"/fuzz_*; do targets+=("${exe##*/fuzz_}"); done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets in $BIN; run make fuzz" >&2
  exit 1
fi
mkdir -p "$OUT/logs"

run_one() {
  local name=$1
  local corpus=$OUT/corpus/$name findings=$OUT/findings/$name seeds=$ROOT/tests/fuzz/corpus/$name
  mkdir -p "$corpus" "$findings" "$seeds"
  # Leaks are checked (those of system libraries excepted, as in the test
  # suite); -timeout catches an input that hangs.
  LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0" "$BIN/fuzz_$name" -max_total_time="$SECONDS_EACH" -print_final_stats=1 -timeout=20 \
    -rss_limit_mb=2048 -artifact_prefix="$findings/" "$corpus" "$seeds" >"$OUT/logs/$name.log" 2>&1
  echo $? >"$OUT/logs/$name.status"
}

echo "fuzz: ${#targets[@]} targets, ${SECONDS_EACH} s each, ${PARALLEL} at a time"
running=0
for name in "${targets[@]}"; do
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$PARALLEL" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=0
table="$(printf '%-20s %14s %10s  %s' target executions new-paths result)"
for name in "${targets[@]}"; do
  log=$OUT/logs/$name.log
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  added=$(sed -n 's/^stat::new_units_added: *//p' "$log" | tail -1)
  status=$(cat "$OUT/logs/$name.status")
  if [ "$status" -eq 0 ]; then
    result="no fault"
  else
    what=$(grep -m1 -E 'ERROR|SUMMARY|deadly signal' "$log" || echo 'see its log')
    result="FAULT (status $status): $what; input: $(ls "$OUT/findings/$name" | head -1)"
    failed=1
  fi
  table+=$'\n'"$(printf '%-20s %14s %10s  %s' "$name" "${execs:-?}" "${added:-?}" "$result")"
done
echo "$table" | tee "$REPORT"
[ "$failed" -eq 0 ] || echo "fuzz: faults found; inputs in $OUT/findings/, logs in $OUT/logs/" >&2
exit "$failed"
