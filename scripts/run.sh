#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
#
# The program works on the folder it is started in: data/zoln.sko (the
# school database, which it needs), data/zoln.csv (the semester it opens at
# start) and out/ (the reports). Started in such a folder, it runs there;
# anywhere else it runs on a working copy of the demo seminar in run/ of
# the repository, made at the first start.
set -euo pipefail
here=$PWD
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
bash scripts/deps.sh --run
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSEMINAR_BUILD_TESTS=OFF -DSEMINAR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target seminar -j"$(nproc)"
if [ -f "$here/data/zoln.sko" ]; then
  cd "$here"
else
  [ -d run ] || cp -r demo run
  cd run
fi
# The folder decides which seminar opens: say which one it is.
echo "seminar: starting in $PWD"
exec "$repo/$build/bin/seminar"
