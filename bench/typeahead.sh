#!/usr/bin/env bash
# Types ahead through the real window, as a user who does not wait for a
# long command: under Xvfb with a window manager (openbox, so that windows
# are activated as on a desktop), xdotool types each sequence right after
# a command that writes all six TeX rankings, with a fixed delay between
# keys, on a generated semester. For each sequence and delay it prints what
# the file holds afterwards and how many windows are still open.
#
#   bash bench/typeahead.sh [BUILD_DIR] [COUNT] [DELAYS...]
#                                     default: build/bench 100000 1 30 100 150
#
# The sequences (line 1 selected at start, the list having the keys):
#   points: Alt Right×3 Down×2 Return (all six TeX rankings), Return
#           (points entry), 1 Tab 2 Tab … Tab 9, Return, F2 — line 1 must
#           hold 1…9 in series 1, every other line as it was, and only the
#           main window may be open;
#   F4:     the same rankings, F4 (the solver database), Escape, F2 — the
#           file must be saved unchanged, only the main window open.
# BUILD_DIR must hold bin/seminar and bench/seminar_bench_folder.
set -euo pipefail

build=$(realpath "${1:-build/bench}")
count=${2:-100000}
shift $(($# < 2 ? $# : 2))
delays=("$@")
((${#delays[@]})) || delays=(1 30 100 150)

missing=()
for tool in Xvfb:xvfb xdotool:xdotool openbox:openbox; do
  command -v "${tool%%:*}" >/dev/null || missing+=("${tool##*:}")
done
if ((${#missing[@]})); then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

export DISPLAY=:86
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
program=""
trap 'kill $program $wm $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done

"$build/bench/seminar_bench_folder" "$count" "$work/pristine"
mkdir -p "$work/pristine/out"

rankings=(alt Right Right Right Down Down Return)
points=(Return 1 Tab 2 Tab 3 Tab 4 Tab 5 Tab 6 Tab 7 Tab 8 Tab 9 Return F2)
database=(F4 Escape F2)

# Fields 13 to 21 of a line of the semester: series 1's nine points.
seriesOne() { sed -n "${2}p" "$1" | cut -d';' -f13-21; }

run() { # name, delay, keys...
  local name=$1 delay=$2
  shift 2
  rm -rf "$work/run"
  cp -r "$work/pristine" "$work/run"
  cd "$work/run"
  "$build/bin/seminar" >/dev/null 2>&1 &
  program=$!
  local main
  main=$(xdotool search --sync --onlyvisible --pid "$program" | head -1)
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  local before
  before=$(seriesOne data/zoln.csv 1)
  xdotool key --delay "$delay" "$@"
  # F2 is the last key: once the file is replaced the window has handled
  # every key before it. A minute without it counts as lost.
  local saved=no
  for _ in $(seq 1200); do
    if [[ -e data/zoln.csv.bak && -e data/zoln.csv ]]; then
      saved=yes
      break
    fi
    sleep 0.05
  done
  local windows
  windows=$(xdotool search --onlyvisible --pid "$program" 2>/dev/null | wc -l)
  local result
  if [[ $saved == no ]]; then
    result="nothing saved"
  else
    local others=same
    cmp -s <(sed 1d data/zoln.csv) <(sed 1d "$work/pristine/data/zoln.csv") || others=changed
    result="line 1: $before -> $(seriesOne data/zoln.csv 1), other lines $others"
  fi
  [[ -s out/nick3.tex ]] || result="$result, the rankings not written"
  printf '  %-7s %4s ms  %-72s windows open: %s\n' "$name" "$delay" "$result" "$windows"
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  program=""
  cd - >/dev/null
}

echo "$count solvers:"
for delay in "${delays[@]}"; do
  run points "$delay" "${rankings[@]}" "${points[@]}"
  run F4 "$delay" "${rankings[@]}" "${database[@]}"
done
