#!/usr/bin/env bash
# Runs every test: the normal build, then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then a short fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

echo "== build and test (build/)"
scripts/build.sh
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer (build-san/)"
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON >/dev/null
ninja -C build-san
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-san --output-on-failure -j "$jobs"

if [ -x fuzz/run-fuzzers.sh ]; then
  echo "== short fuzz run"
  fuzz/run-fuzzers.sh 20
fi
echo "== all tests passed"
