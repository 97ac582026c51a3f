#!/usr/bin/env bash
# Builds the fuzz targets (build-fuzz/, clang, with AddressSanitizer and
# UndefinedBehaviorSanitizer) when needed and runs each for SECONDS (default
# 20), several at a time, from its seed corpus in fuzz/corpus/<target>.
# Fails when any target reports a finding: a crash, a sanitizer report, a
# hang (an input running over 10 s), an input needing over 1.5 GB, or a
# broken promise of the code under test.
#
#   fuzz/run-fuzzers.sh [SECONDS]
#   FUZZ_JOBS=n      targets run at once (default: half the processors, 2 to 8)
#   FUZZ_TARGETS="a b"  only these targets (names without fuzz_)
#
# Per target, build-fuzz/fuzz-run/<target>/ keeps the inputs found (corpus/,
# reused by the next run), the log of the last run and any finding
# (artifacts/).
set -euo pipefail

seconds=${1:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
run=$build/fuzz-run

cpus=$(nproc)
jobs=${FUZZ_JOBS:-$((cpus / 2))}
if [ "$jobs" -lt 2 ]; then jobs=2; fi
if [ -z "${FUZZ_JOBS:-}" ] && [ "$jobs" -gt 8 ]; then jobs=8; fi

if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSUITE_FUZZ=ON -DSUITE_SANITIZE=ON >/dev/null
fi
ninja -C "$build" fuzz_all >/dev/null

if [ -n "${FUZZ_TARGETS:-}" ]; then
  targets=$FUZZ_TARGETS
else
  targets=$(cd "$build/fuzz" && ls fuzz_* | grep -v '^fuzz_make_corpus$' | sed 's/^fuzz_//')
fi

run_one() {
  local target=$1 dir=$run/$1
  mkdir -p "$dir/corpus" "$dir/tmp"
  rm -rf "$dir/artifacts" "$dir/status" "$dir/tmp"/*
  mkdir -p "$dir/artifacts"
  local seeds=$root/fuzz/corpus/$target
  [ -d "$seeds" ] || seeds=
  set +e
  TMPDIR=$dir/tmp \
  ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:quarantine_size_mb=64 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1536 \
    -print_final_stats=1 -artifact_prefix="$dir/artifacts/" "$dir/corpus" $seeds \
    >"$dir/log" 2>&1
  echo $? >"$dir/status"
  set -e
}

# A pool of at most $jobs targets at a time.
running=0
for target in $targets; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_one "$target" &
  running=$((running + 1))
done
wait || true

failed=0
printf '%-18s %8s %12s %10s  %s\n' target status executions exec/s finding
for target in $targets; do
  dir=$run/$target
  status=$(cat "$dir/status" 2>/dev/null || echo '?')
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log" | tail -1)
  finding=$(ls "$dir/artifacts" 2>/dev/null | head -1)
  printf '%-18s %8s %12s %10s  %s\n' "$target" "$status" "${execs:-?}" "${rate:-?}" "${finding:-}"
  if [ "$status" != 0 ] || [ -n "$finding" ]; then
    failed=1
    echo "---- $target: last lines of $dir/log"
    grep -E 'ERROR|runtime error|broken promise|SUMMARY|Test unit written' "$dir/log" | head -20 || true
  fi
done
if [ "$failed" != 0 ]; then
  echo "fuzzing found a fault; see $run/<target>/log and artifacts/" >&2
  exit 1
fi
echo "fuzzing: no finding in $seconds s per target"
