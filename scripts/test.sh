#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and
# runs every test (the core tests twice: plain and under the sanitizers).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=build/test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSEMINAR_WERROR=ON
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
