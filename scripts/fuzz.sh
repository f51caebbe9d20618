#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a bounded time under
# AddressSanitizer and UndefinedBehaviorSanitizer; fails on the first crash.
# Usage: scripts/fuzz.sh <fuzz build dir> <seconds per target>
set -euo pipefail
build=${1:?usage: fuzz.sh <fuzz build dir> <seconds>}
seconds=${2:-60}

shopt -s nullglob
targets=()
for t in "$build"/tests/fuzz/fuzz_*; do
  [ -f "$t" ] && [ -x "$t" ] && targets+=("$t")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz.sh: no fuzz targets in $build/tests/fuzz" >&2
  exit 1
fi

artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
status=0
for t in "${targets[@]}"; do
  name=$(basename "$t")
  corpus="$build/fuzz-corpus/$name"
  mkdir -p "$corpus"
  echo "fuzz.sh: $name for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
       UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
       "$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="$artifacts/$name-" -print_final_stats=1 "$corpus"; then
    echo "fuzz.sh: $name found a crash; input kept in $artifacts" >&2
    status=1
  fi
done
exit $status
