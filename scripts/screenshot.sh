#!/usr/bin/env bash
# Photographs the main window on the demo seminar under a virtual X server
# and writes docs/main-window.png; with it, the statistics window into
# docs/statistics-window.png and the windows of the user guide
# (docs/user-guide.md) into docs/guide-*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=build/screenshot
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSEMINAR_BUILD_BENCH=OFF -DSEMINAR_SANITIZE_TESTS=OFF >/dev/null
cmake --build "$build" --target seminar_screenshot -j"$(nproc)"
mkdir -p docs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r demo/. "$work/"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
  "$build/tests/ui/seminar_screenshot" "$work" "$PWD/docs/main-window.png" "$PWD/docs"
echo "Wrote docs/main-window.png, docs/statistics-window.png and docs/guide-*.png"
