#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and
# runs every test (the core tests twice: plain and under the sanitizers), then
# the core tests built for Windows under Wine (scripts/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=build/test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSEMINAR_WERROR=ON
cmake --build "$build" -j"$(nproc)"
status=0
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" || status=$?
# The core once more, built for Windows and run under Wine; its summary ends
# the output. Runs even when a Linux test failed, so one run shows both.
bash scripts/test-windows.sh || status=$?
exit $status
