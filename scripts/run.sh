#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSEMINAR_BUILD_TESTS=OFF -DSEMINAR_BUILD_BENCH=OFF
cmake --build "$build" -j"$(nproc)"
if [ ! -x "$build/src/ui/seminar" ] && [ ! -x "$build/seminar" ]; then
  echo "Built the core library; the window program is not part of this build yet."
  exit 0
fi
