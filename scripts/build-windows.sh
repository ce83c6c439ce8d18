#!/usr/bin/env bash
# Builds the whole program for Windows and packs it as
# dist/seminar-windows-x64.zip, then starts the packed program under Wine on
# a virtual X server to see that it works (scripts/windows-smoke-test.sh).
#
# Debian ships no Qt for MinGW, but it ships Qt's sources and the host tools
# (moc, rcc, uic) of the very same version. So the Qt modules the program
# needs are cross-built here from Debian's source packages, once: the result
# is kept outside the repository, keyed by the source versions, and a second
# run only builds the program. Nothing is fetched from anywhere but Debian's
# archive. The first run takes long (docs/windows.md); the test command does
# not run this script.
#
#   JOBS=2 NICE=19 bash scripts/build-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
started=$(date +%s)

bash scripts/deps.sh --only --no-recommends cmake ninja-build g++ make g++-mingw-w64-x86-64-posix wine64 dpkg-dev \
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n libxkbcommon-dev \
  fonts-dejavu-core xvfb xauth xdotool x11-utils imagemagick unzip zip

jobs=${JOBS:-2}
# The Qt build is long and the machine is usually shared: it yields.
nice=(nice -n "${NICE:-19}")

# The versions of the Qt the Linux build uses decide which sources we fetch.
base_source=$(dpkg-query -W -f='${source:Package}' libqt6core6)
base_version=$(dpkg-query -W -f='${source:Version}' libqt6core6)
charts_source=$(dpkg-query -W -f='${source:Package}' libqt6charts6)
charts_version=$(dpkg-query -W -f='${source:Version}' libqt6charts6)
key="qt-${base_version}-charts-${charts_version}-mingw64"
cache=${XDG_CACHE_HOME:-$HOME/.cache}/seminar
qt="$cache/$key"        # the installed Qt for Windows
work="$cache/work-$key" # sources and build folders, removed once Qt is whole

# The project's toolchain links the compiler's run-time statically into every
# program; Qt's DLLs and a program using them share one run-time instead (a
# C++ run-time on each side of a DLL boundary would each keep its own heap and
# exceptions), so both are built without those flags and the MinGW DLLs go
# with the program.
toolchain="$cache/mingw-w64-shared.cmake"
mkdir -p "$cache"
cat >"$toolchain" <<EOF
include("$root/cmake/mingw-w64-x86_64.cmake")
set(CMAKE_EXE_LINKER_FLAGS_INIT "")
EOF

# A private apt: its own sources list with the deb-src line of the archive
# and suite the installed Qt came from, its own lists and cache. The
# machine's apt configuration stays as it is.
fetch_source() { # PACKAGE VERSION
  local aptdir="$work/apt" line uri suite component
  # "500 http://deb.debian.org/debian bookworm/main amd64 Packages" under
  # the installed version.
  line=$(apt-cache policy libqt6core6 | awk -v v="$base_version" '
    $1 == "***" && $2 == v { here = 1; next }
    here && $1 ~ /^[0-9]+$/ && $2 ~ /^[a-z]+:\/\// { print $2, $3; exit }
    here && $1 !~ /^[0-9]+$/ { here = 0 }')
  [ -n "$line" ] || { echo "No archive in apt's policy offers $base_source $base_version." >&2; return 1; }
  uri=${line%% *}
  suite=${line#* }
  component=${suite#*/}
  suite=${suite%%/*}
  mkdir -p "$aptdir/lists/partial" "$aptdir/cache/archives/partial" "$aptdir/parts" "$work/src"
  echo "deb-src $uri $suite $component" >"$aptdir/sources.list"
  local apt=(-o "Dir::Etc::SourceList=$aptdir/sources.list" -o "Dir::Etc::SourceParts=$aptdir/parts"
    -o "Dir::State::Lists=$aptdir/lists" -o "Dir::Cache=$aptdir/cache"
    -o "Dir::State::status=/var/lib/dpkg/status" -o "APT::Sandbox::User=root")
  ls "$aptdir"/lists/*Sources* >/dev/null 2>&1 || apt-get "${apt[@]}" update -qq
  (cd "$work/src" && apt-get "${apt[@]}" source -qq "$1=$2")
}

build_qt_base() {
  local base
  ls -d "$work/src/$base_source"-*/ >/dev/null 2>&1 || fetch_source "$base_source" "$base_version"
  base=$(ls -d "$work/src/$base_source"-*/ | head -1)
  echo "== Qt for Windows from $base into $qt =="
  # Only what the program uses: Core, Gui, Widgets, the Windows platform
  # plugin and its style; none of the parts it does not use that cost
  # minutes to compile (FreeType, which Windows' own font engines make
  # unnecessary, Markdown, PDF writing, style sheets). OpenGL stays on (desktop OpenGL, MinGW's
  # opengl32): the Windows platform plugin of 6.4.2 does not compile without
  # it, and Qt Charts uses it. Debian's repacked source lacks wintab,
  # iaccessible2 and sqlite, so tablet events and SQL stay off. The
  # DirectWrite font database is built only beside Direct2D; without it the
  # platform plugin keeps to the GDI font database, its default in 6.4.
  "${nice[@]}" cmake -S "$base" -B "$work/build-base" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$qt" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DINPUT_opengl=desktop -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_testlib=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF \
    -DFEATURE_accessibility_atspi_bridge=OFF -DFEATURE_freetype=OFF -DFEATURE_vulkan=OFF -DFEATURE_pdf=OFF \
    -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_textodfwriter=OFF \
    -DFEATURE_style_stylesheet=OFF -DFEATURE_mdiarea=OFF -DFEATURE_sessionmanager=OFF
  "${nice[@]}" cmake --build "$work/build-base" -j"$jobs"
  cmake --install "$work/build-base" >/dev/null
  echo "$base_source $base_version" >"$qt/.base-complete"
}

# Qt Charts draws the statistics window's chart. Where the archive does not
# serve its sources the program is built without it (the statistics window
# then shows its table alone) and the next run tries again.
build_qt_charts() {
  local charts
  if ! ls -d "$work/src/$charts_source"-*/ >/dev/null 2>&1; then
    fetch_source "$charts_source" "$charts_version" || return 1
  fi
  charts=$(ls -d "$work/src/$charts_source"-*/ | head -1)
  echo "== Qt Charts for Windows from $charts =="
  # Called where a failure must not end the script (set -e is off here), so
  # each step says itself whether it worked.
  "${nice[@]}" "$qt/bin/qt-cmake" -S "$charts" -B "$work/build-charts" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF || return 1
  "${nice[@]}" cmake --build "$work/build-charts" -j"$jobs" || return 1
  cmake --install "$work/build-charts" >/dev/null || return 1
  echo "$charts_source $charts_version" >"$qt/.charts-complete"
}

[ -f "$qt/.base-complete" ] || build_qt_base
if [ ! -f "$qt/.charts-complete" ] && ! build_qt_charts; then
  echo "WARNING: the archive did not serve $charts_source $charts_version; the program is built without Qt Charts." >&2
fi
[ -f "$qt/.charts-complete" ] && [ -f "$qt/.base-complete" ] && rm -rf "$work"
charts=OFF
[ -f "$qt/.charts-complete" ] && charts=ON
qt_ready=$(date +%s)
echo "Qt for Windows ready in $qt ($((qt_ready - started)) s; Qt Charts: $charts)"

# The program against that Qt: qt-cmake brings Qt's toolchain, which loads
# ours. -O2 as in scripts/test-windows.sh (GCC 12's -O3 trips a false
# -Wrestrict in std::string).
build=build/windows-program
"$qt/bin/qt-cmake" -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DSEMINAR_WERROR=ON -DSEMINAR_BUILD_TESTS=OFF -DSEMINAR_BUILD_BENCH=OFF -DSEMINAR_CHARTS="$charts" >/dev/null
cmake --build "$build" -j"$jobs" --target seminar seminar_pdf
program_built=$(date +%s)

# The package: one folder, seminar\, with the programs and what they load
# in bin\, the macros where the PDF command looks for them (..\share\texmf
# from the program), Qt's Slovak translations where Qt looks (translations\
# beside bin\, qt.conf says so) and the demo seminar.
dist=dist
package="$dist/seminar"
rm -rf "$package" "$dist/seminar-windows-x64.zip"
mkdir -p "$package/bin/platforms" "$package/bin/styles" "$package/translations" "$package/share"
cp "$build/bin/seminar.exe" "$build/bin/seminar-pdf.exe" "$package/bin/"
cp -r "$build/share/texmf" "$package/share/"
qt_dlls=(Qt6Core Qt6Gui Qt6Widgets)
[ "$charts" = ON ] && qt_dlls+=(Qt6Charts Qt6OpenGL Qt6OpenGLWidgets)
for dll in "${qt_dlls[@]}"; do cp "$qt/bin/$dll.dll" "$package/bin/"; done
cp "$qt/plugins/platforms/qwindows.dll" "$package/bin/platforms/"
cp "$qt"/plugins/styles/qwindowsvistastyle.dll "$package/bin/styles/" 2>/dev/null || true
gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
for dll in "$gcc_dlls/libstdc++-6.dll" "$gcc_dlls/libgcc_s_seh-1.dll" \
  /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll; do
  cp "$dll" "$package/bin/"
done
# The DLLs as built carry their symbols and debug information (the MinGW
# run-time alone 24 MB); a user needs none of it. The exports a program
# links against are a table of their own and stay.
find "$package/bin" \( -name '*.dll' -o -name '*.exe' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
cp /usr/share/qt6/translations/qtbase_sk.qm /usr/share/qt6/translations/qt_sk.qm "$package/translations/"
printf '[Paths]\r\nPrefix = ..\r\nPlugins = bin\r\nTranslations = translations\r\n' >"$package/bin/qt.conf"
mkdir -p "$package/demo/data" "$package/demo/out"
cp demo/data/zoln.csv demo/data/zoln.sko "$package/demo/data/"
cp demo/out/README "$package/demo/out/"
cp packaging/windows/spusti-demo.bat "$package/"
# Windows' own line ends, and a byte order mark so that every Notepad reads
# it as UTF-8.
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' packaging/windows/README.txt; } >"$package/README.txt"
(cd "$dist" && rm -f seminar-windows-x64.zip && zip -qr9 seminar-windows-x64.zip seminar)
packed=$(date +%s)
echo "Wrote $dist/seminar-windows-x64.zip ($(du -k "$dist/seminar-windows-x64.zip" | cut -f1) KiB)"

bash scripts/windows-smoke-test.sh "$dist/seminar-windows-x64.zip"
finished=$(date +%s)
echo "== build-windows: Qt $((qt_ready - started)) s, the program $((program_built - qt_ready)) s," \
  "packing $((packed - program_built)) s, the smoke test $((finished - packed)) s; in all $((finished - started)) s"
