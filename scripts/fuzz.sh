#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer) and
# runs each for SECONDS (default 30) from the seeds in fuzz/corpus/. A crash, hang or
# sanitizer report fails the run and leaves the input in BUILD/artifacts/.
# Usage: scripts/fuzz.sh [SECONDS] [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=${2:-build-fuzz}
scripts/install-deps.sh --fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DPAYSLIP_FUZZ=ON >/dev/null
cmake --build "$build"
mkdir -p "$build/artifacts"
status=0
for seeds in fuzz/corpus/*/; do
  name=$(basename "$seeds")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  echo "== fuzz_$name for ${seconds}s"
  # Findings of the run are kept apart from the seeds, which stay as committed.
  if ! "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
      "$corpus" "$seeds" 2>"$build/fuzz_$name.log"; then
    status=1
    tail -n 40 "$build/fuzz_$name.log"
    echo "fuzz_$name failed: input in $build/artifacts/ (log $build/fuzz_$name.log)"
  else
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$build/fuzz_$name.log" || true
  fi
done
exit $status
