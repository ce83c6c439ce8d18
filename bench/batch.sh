#!/usr/bin/env bash
# Drives the whole batch through the real window under Xvfb with xdotool and
# prints the time of each step, for generated semesters of each size:
# start-up to the shown list, order by points (Alt+P), all six text
# rankings, all six TeX rankings, F2 (save), F10 (quit); and the program's
# peak memory (/usr/bin/time -v).
#
#   bash bench/batch.sh [BUILD_DIR] [SIZES...]     default: build/bench 73 10000 100000
#
# BUILD_DIR must hold bin/seminar and bench/seminar_bench_folder (a
# Release build, see bench/README.md). A step ends when the window has
# handled it: the solver database dialog (F4), asked for right after the
# step, comes up only once the step's handler has returned; the time of
# that probe alone is printed as "probe".
set -euo pipefail

build=$(realpath "${1:-build/bench}")
shift || true
sizes=("${@:-73 10000 100000}")
read -r -a sizes <<<"${sizes[*]}"

missing=()
for tool in Xvfb:xvfb xdotool:xdotool xev:x11-utils /usr/bin/time:time; do
  command -v "${tool%%:*}" >/dev/null || missing+=("${tool##*:}")
done
if ((${#missing[@]})); then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

export DISPLAY=:87
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill $xvfb $xev 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done

# Every window mapped on the screen, reported by xev as it happens. A call
# of xdotool search takes about 0.1 s on a 2-core machine, so polling with
# it would charge a start-up with up to that much waiting of the script's own.
mkfifo "$work/maps"
stdbuf -oL xev -root -event substructure >"$work/maps" 2>/dev/null &
xev=$!
exec 3<"$work/maps"
mapped=""
forgetMaps() { while read -r -t 0.05 _ <&3; do :; done; }
nextMapped() { # waits for the next window mapped; sets mapped to its id
  local line
  while read -r line <&3; do
    [[ $line == MapNotify* ]] || continue
    read -r line <&3
    if [[ $line =~ window\ (0x[0-9a-fA-F]+) ]]; then
      mapped=${BASH_REMATCH[1]}
      return
    fi
  done
}

now() { date +%s.%N; }
since() { echo "$(now) - $1" | bc; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
waitFor() { # a visible window with this title; prints its id
  local id=""
  until id=$(visible "$1") && [[ -n $id ]]; do sleep 0.005; done
  echo "$id"
}
waitFile() { until [[ -e $1 ]]; do sleep 0.002; done; }
waitGone() { while [[ -n $(visible "$1") ]]; do sleep 0.005; done; }

main=""
probe() { # F4 to the main window; returns once the dialog is up, then closes it
  xdotool windowfocus --sync "$main" key F4
  local dialog
  dialog=$(waitFor "Databáza riešiteľov")
  xdotool windowfocus --sync "$dialog" key Escape
  waitGone "Databáza riešiteľov"
}
step() { # name, then the xdotool keys
  local name=$1 start
  shift
  start=$(now)
  xdotool windowfocus --sync "$main" key "$@"
  probe
  printf '  %-28s %8.3f s\n' "$name" "$(since "$start")"
}

for n in "${sizes[@]}"; do
  folder="$work/$n"
  "$build/bench/seminar_bench_folder" "$n" "$folder"
  mkdir -p "$folder/out"
  echo "$n solvers ($(stat -c %s "$folder/data/zoln.csv") bytes):"
  cd "$folder"
  forgetMaps
  batch=$(now)
  /usr/bin/time -v -o "$work/time.txt" "$build/bin/seminar" &
  program=$!
  nextMapped
  printf '  %-28s %8.3f s\n' "start-up to the shown list" "$(since "$batch")"
  main=$mapped
  start=$(now)
  probe
  printf '  %-28s %8.3f s\n' "probe (F4, Escape)" "$(since "$start")"
  step "order by points (Alt+P)" alt+p
  # Each menu by its letter (Te&xt, &TeX), which opens it on its first
  # item, so a menu added before them changes nothing here; the second
  # item is "Všetky poradia (mená + prezývky)".
  step "six text rankings" alt+x Down Return
  step "six TeX rankings" alt+t Down Return
  step "save (F2)" F2
  start=$(now)
  xdotool windowfocus --sync "$main" key F10
  wait "$program"
  printf '  %-28s %8.3f s\n' "quit (F10)" "$(since "$start")"
  printf '  %-28s %8.3f s\n' "whole batch" "$(since "$batch")"
  printf '  %-28s %8.1f MiB\n' "peak memory" \
    "$(awk -F': ' '/Maximum resident/ {print $2 / 1024}' "$work/time.txt")"

  # The same batch without the probes, as a user at the keyboard does it:
  # each set of keys is typed once the files of the set before are there.
  # Keys sent all at once while the window was still writing six reports
  # were sometimes lost (the TeX rankings then never came, and the batch
  # looked a second faster), so the script waits for the last file of each
  # set and checks at the end that all twelve were written. The keys go
  # through one xdotool reading them from a pipe, started beforehand: each
  # start of xdotool takes about 0.1 s here. Timed to the program's end.
  rm -f out/*
  mkfifo "$work/keys"
  xdotool - <"$work/keys" >/dev/null 2>&1 &
  exec 4>"$work/keys"
  forgetMaps
  batch=$(now)
  /usr/bin/time -v -o "$work/time.txt" "$build/bin/seminar" &
  program=$!
  nextMapped
  echo "windowfocus --sync $mapped key --delay 1 alt+p alt+x Down Return" >&4
  waitFile out/nick3.txt
  echo "key --delay 1 alt+t Down Return" >&4
  waitFile out/nick3.tex
  echo "key --delay 1 F2 F10" >&4
  wait "$program"
  exec 4>&-
  rm -f "$work/keys"
  for series in 1 2 3; do
    for kind in name nick; do
      for type in txt tex; do
        [[ -s out/$kind$series.$type ]] || { echo "out/$kind$series.$type was not written" >&2; exit 1; }
      done
    done
  done
  printf '  %-28s %8.3f s\n' "whole batch, no probes" "$(since "$batch")"
  # The floor: the bytes the batch read and wrote (the semester, the
  # twelve reports, the semester saved), copied and synced to the disk.
  mkdir -p "$work/copy"
  start=$(now)
  cp data/zoln.csv out/* "$work/copy/"
  cp data/zoln.csv "$work/copy/saved.csv"
  sync "$work/copy"/*
  printf '  %-28s %8.3f s\n' "cp + fsync of those bytes" "$(since "$start")"
  rm -rf "$work/copy"
  # SEMINAR_BATCH_OUTPUTS=DIR keeps what the batch wrote, to compare two
  # builds byte for byte.
  if [[ -n ${SEMINAR_BATCH_OUTPUTS:-} ]]; then
    mkdir -p "$SEMINAR_BATCH_OUTPUTS/$n"
    cp out/* data/zoln.csv "$SEMINAR_BATCH_OUTPUTS/$n/"
  fi
  printf '  %-28s %8.1f MiB\n' "peak memory, no probes" \
    "$(awk -F': ' '/Maximum resident/ {print $2 / 1024}' "$work/time.txt")"
  printf '  %-28s %8.3f s\n' "program's CPU, no probes" \
    "$(awk -F': ' '/(User|System) time/ {t += $2} END {print t}' "$work/time.txt")"
  cd - >/dev/null
done
