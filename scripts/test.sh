#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests: the normal
# build, every test program again (windows included, headless) under
# AddressSanitizer and UndefinedBehaviorSanitizer, the programs that start
# threads under ThreadSanitizer, and the fuzz targets for a bounded time.
# Each stage builds only what it runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
summary=$(mktemp)
trap 'rm -f "$summary" "$summary.times"' EXIT

# Runs ctest in a build folder and keeps its count line for the summary.
run_ctest() {
  (cd "$1" && shift && ctest --output-on-failure -j"$jobs" "$@") | tee -a "$summary"
}

# Configures a build folder with Ninja; a folder made earlier keeps its
# generator.
configure() {
  local dir=$1
  shift
  local generator=(-G Ninja)
  if [ -f "$dir/CMakeCache.txt" ]; then generator=(); fi
  cmake "${generator[@]}" -S . -B "$dir" "$@" >/dev/null
}

# Times a stage for the closing lines.
stage_start=$SECONDS
stage_done() {
  echo "stage $1: $((SECONDS - stage_start)) s" >>"$summary.times"
  stage_start=$SECONDS
}

# Line tables only (-g1): file and line in every report and backtrace, at a
# fifth less compile time than full debug information.
configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
cmake --build build -j"$jobs"
run_ctest build
stage_done normal

# The sanitizer options (leak check, third-party leak suppressions) are set
# on the tests by the build itself.
configure build-asan -DNERIO_GUI=ON -DNERIO_BENCH=OFF -DNERIO_SANITIZE=ON \
          -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
cmake --build build-asan -j"$jobs" --target test_programs
run_ctest build-asan
stage_done asan

# The build sets the suppressions (tests/tsan.supp) and the shell tests'
# filter (tests/tsan-filter.txt) on the tests.
tsan_tests=(test_link test_shell)
configure build-tsan -DNERIO_GUI=ON -DNERIO_BENCH=OFF -DNERIO_TSAN=ON \
          -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-tsan -j"$jobs" --target "${tsan_tests[@]}"
run_ctest build-tsan -R "^($(IFS='|'; echo "${tsan_tests[*]}"))\$"
stage_done tsan

if [ -f tests/fuzz/CMakeLists.txt ]; then
  CC=clang CXX=clang++ configure build-fuzz -DNERIO_GUI=OFF -DNERIO_BENCH=OFF \
      -DNERIO_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug
  cmake --build build-fuzz -j"$jobs" --target fuzz_targets
  bash scripts/fuzz.sh build-fuzz "${NERIO_FUZZ_SECONDS:-60}"
  stage_done fuzz
fi

cat "$summary.times"
# One closing line over the test runs (the fuzz run above failed the script
# if it found anything).
awk '/tests passed, [0-9]+ tests failed out of/ { failed += $4; total += $9 }
     END { printf "tests: %d passed, %d failed\n", total - failed, failed }' "$summary"
