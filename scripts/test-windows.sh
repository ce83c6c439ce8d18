#!/usr/bin/env bash
# Cross-builds the core layers and their test programs for Windows with
# MinGW-w64 and runs them under Wine: the file system's Windows branch, wide
# paths and Windows' own refusals are only ever exercised here. The windows
# (Qt) are not built. Installs what is missing first; ends with a summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --only --no-recommends cmake make g++-mingw-w64-x86-64-posix wine64 googletest

build=build/windows
jobs=$(nproc)
started=$(date +%s)
# -O2 without debug information: Release's -O3 trips a false -Wrestrict of
# GCC 12 in std::string, and debug information only slows the static links.
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DSEMINAR_WERROR=ON \
  -DSEMINAR_BUILD_UI=OFF -DSEMINAR_SANITIZE_TESTS=OFF -DSEMINAR_BUILD_BENCH=OFF
cmake --build "$build" -j"$jobs"
built=$(date +%s)

# A Wine of our own: a fresh prefix in the build folder, no display, no
# messages of Wine itself, no offers to install Mono or Gecko. The server
# stays up between the test programs and goes when we are done.
export WINEPREFIX="$PWD/$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
# Wine maps file names through the Unix locale: under the POSIX locale a
# name with a Slovak letter has no Unix form and the tests that make one
# fail. C.UTF-8 is on every Debian system, whatever locale the caller has.
unset LANGUAGE
export LC_ALL=C.UTF-8
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
"$wineserver" -p 60 || true
trap '"$wineserver" -k 2>/dev/null || true' EXIT
"$wine" wineboot --init >/dev/null 2>&1 || true

status=0
ctest --test-dir "$build" --output-on-failure -j"$jobs" | tee "$build/ctest.log" || status=$?
finished=$(date +%s)

log="$build/Testing/Temporary/LastTest.log"
echo
echo "== Windows core tests under Wine (MinGW-w64 build) =="
grep -E 'Test +#[0-9]+: windows\.' "$build/ctest.log" | sed -E 's/^ *[0-9]+\/[0-9]+ +/  /' || true
grep -hE '^\[  FAILED  \] [^ ]+\.[^ ]+ \(' "$log" | sed -E 's/ \([0-9]+ ms\)$//; s/^/  /' | sort -u || true
awk '/^\[==========\] [0-9]+ tests? from .* ran\./ { ran += $2 }
     /^\[  SKIPPED \] [0-9]+ tests?,/ { skipped += $4 }
     /^\[  FAILED  \] [0-9]+ tests?,/ { failed += $4 }
     END { printf "  %d test cases: %d passed, %d skipped, %d failed\n", ran, ran - skipped - failed, skipped, failed }' "$log"
echo "  build $((built - started)) s, Wine and the tests $((finished - built)) s"
exit $status
