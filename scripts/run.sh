#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. With --sim (the
# default here) a simulated unit is started on a loopback port first and the
# program is pointed at it; with --real the program starts alone and looks
# for a real unit over USB or WIFI.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

mode=${1:---sim}
if [ "$mode" = "--real" ]; then
  exec ./build/nerio
fi

port=${NERIO_SIM_PORT:-18899}
if [ -x ./build/tools/nerio-unitsim ]; then
  ./build/tools/nerio-unitsim --port "$port" --log build/unitsim-frames.log --distinct-presets &
  sim=$!
  trap 'kill $sim 2>/dev/null || true' EXIT
  sleep 0.3
fi
NERIO_UNIT_ADDRESS=127.0.0.1:$port ./build/nerio
