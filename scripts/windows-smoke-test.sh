#!/usr/bin/env bash
# Starts the Windows program of a ZIP made by scripts/build-windows.sh under
# Wine on a virtual X server, as a user would on the demo seminar: the window
# appears with the list filled (its title and a picture, which goes to
# docs/windows-program.png), F2 saves the semester byte for byte as it was
# read, "Text" → "Všetky poradia (mená + prezývky)" writes the six text
# rankings, F10 ends it. The same steps on the Linux build (made here, in
# build/windows-reference) must give the same title and the same rankings.
#
#   bash scripts/windows-smoke-test.sh dist/seminar-windows-x64.zip
set -euo pipefail
cd "$(dirname "$0")/.."
zip=$(realpath "$1")
root=$PWD
work=$root/build/windows-smoke
rm -rf "$work"
mkdir -p "$work"
log() { echo "smoke: $*"; }
fail() {
  echo "smoke: FAILED: $*" >&2
  exit 1
}

# The Linux build of the same sources, the reference.
reference=build/windows-reference
cmake -S . -B "$reference" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSEMINAR_BUILD_TESTS=OFF \
  -DSEMINAR_BUILD_BENCH=OFF >/dev/null
cmake --build "$reference" -j"${JOBS:-2}" --target seminar

# One virtual X server for both, no window manager: the keyboard goes to the
# window under the pointer.
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.2; done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
# Wine: a prefix of its own, no messages of its own, no offers to install
# Mono or Gecko; file names through C.UTF-8 whatever the caller's locale.
export WINEPREFIX="$work/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset LANGUAGE
export LC_ALL=C.UTF-8
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
trap '"$wineserver" -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT
"$wine" wineboot --init >/dev/null 2>&1 || true
"$wineserver" -w || true

# Runs one build on a copy of the demo seminar in FOLDER: PROGRAM...
# Leaves FOLDER/title, FOLDER/window.png and the files the program wrote.
drive() {
  local folder=$1 id="" pid
  shift
  (cd "$folder" && exec "$@" >"$folder/program.log" 2>&1) &
  pid=$!
  for _ in $(seq 240); do
    id=$(xdotool search --onlyvisible --name '^:: seminar' 2>/dev/null | head -1 || true)
    [ -n "$id" ] && break
    kill -0 $pid 2>/dev/null || fail "$* ended before its window appeared: $(cat "$folder/program.log")"
    sleep 0.5
  done
  [ -n "$id" ] || fail "no window of $* in 120 s"
  # The pointer on an empty part of the window, right of the list: keys go
  # to the window under it, and no list line is lit by hovering in the
  # picture.
  xdotool mousemove --window "$id" 640 300
  sleep 3 # the first paint
  xdotool getwindowname "$id" >"$folder/title"
  import -window "$id" "$folder/window.png"
  xdotool windowfocus --sync "$id" 2>/dev/null || true

  xdotool key F2
  for _ in $(seq 60); do [ -f "$folder/data/zoln.csv.bak" ] && break; sleep 0.5; done
  [ -f "$folder/data/zoln.csv.bak" ] || fail "F2 did not save the semester in $folder"

  xdotool key alt+x
  sleep 1
  xdotool key Down Return
  for _ in $(seq 60); do [ -f "$folder/out/nick3.txt" ] && break; sleep 0.5; done
  [ -f "$folder/out/nick3.txt" ] || fail "no text rankings in $folder/out"
  sleep 1

  xdotool key F10
  for _ in $(seq 60); do kill -0 $pid 2>/dev/null || break; sleep 0.5; done
  ! kill -0 $pid 2>/dev/null || fail "F10 did not end $*"
  wait $pid || fail "$* ended with status $?"
}

# The share of dark pixels in the middle of a picture: the list's text.
# About 0.06 on Linux and 0.03 under Wine (its thinner strokes), 0 with an
# empty list.
ink() { convert "$1" -gravity center -crop 60%x50%+0+0 -colorspace Gray -threshold 50% -negate -format '%[fx:mean]' info:; }

mkdir -p "$work/linux" "$work/windows"
cp -r demo/. "$work/linux/"
log "Linux build on the demo"
QT_QPA_PLATFORM=xcb drive "$work/linux" "$root/$reference/bin/seminar"

unzip -q "$zip" -d "$work/windows"
seminar="$work/windows/seminar"
log "Windows build under Wine on the demo"
started=$(date +%s)
drive "$seminar/demo" "$wine" "$seminar/bin/seminar.exe"
log "under Wine: $(($(date +%s) - started)) s from the start to the end by F10"

title=$(cat "$seminar/demo/title")
[ "$title" = "$(cat "$work/linux/title")" ] || fail "window title '$title', on Linux '$(cat "$work/linux/title")'"
log "window title: $title"
for shot in "$work/linux/window.png" "$seminar/demo/window.png"; do
  share=$(ink "$shot")
  log "dark share of the list's area in $shot: $share"
  awk -v s="$share" 'BEGIN { exit !(s > 0.01) }' || fail "the list looks empty in $shot"
done
cmp demo/data/zoln.csv "$seminar/demo/data/zoln.csv" || fail "F2 changed the semester's bytes under Wine"
cmp demo/data/zoln.csv "$work/linux/data/zoln.csv" || fail "F2 changed the semester's bytes on Linux"
for name in name1 name2 name3 nick1 nick2 nick3; do
  cmp "$work/linux/out/$name.txt" "$seminar/demo/out/$name.txt" ||
    fail "out/$name.txt differs between Linux and Windows"
done
log "F2 saved the semester byte for byte; out/name1.txt … out/nick3.txt equal to Linux's"
cp "$seminar/demo/window.png" docs/windows-program.png
log "passed; the window is in docs/windows-program.png"
