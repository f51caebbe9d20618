#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests: the normal
# build, every test program again (windows included, headless) under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets for a
# bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
summary=$(mktemp)
trap 'rm -f "$summary"' EXIT

# Runs ctest in a build folder and keeps its count line for the summary.
run_ctest() {
  (cd "$1" && shift && ctest --output-on-failure -j"$jobs" "$@") | tee -a "$summary"
}

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
run_ctest build

# The sanitizer options (leak check, third-party leak suppressions) are set
# on the tests by the build itself.
cmake -S . -B build-asan -DNERIO_GUI=ON -DNERIO_BENCH=OFF -DNERIO_SANITIZE=ON \
      -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j"$jobs"
run_ctest build-asan

if [ -f tests/fuzz/CMakeLists.txt ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DNERIO_GUI=OFF -DNERIO_BENCH=OFF \
      -DNERIO_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build build-fuzz -j"$jobs"
  bash scripts/fuzz.sh build-fuzz "${NERIO_FUZZ_SECONDS:-60}"
fi

# One closing line over both test runs (the fuzz run above failed the script
# if it found anything).
awk '/tests passed, [0-9]+ tests failed out of/ { failed += $4; total += $9 }
     END { printf "tests: %d passed, %d failed\n", total - failed, failed }' "$summary"
