#!/usr/bin/env bash
# seminar-start in an installed layout (bin/, share/seminar/demo/) with a
# stand-in for the program that records where it was started (or the
# failure it was asked to show in a window), and HOME in a scratch folder:
# what it does with no ~/seminar, with a seminar there, and with a
# ~/seminar that holds something else; a failure with a display and no
# terminal (started from the desktop) is also shown in a window.
#   check_seminar_start.sh SEMINAR_START
set -u
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prefix/bin" "$work/prefix/share/seminar/demo/data"
cp "$script" "$work/prefix/bin/seminar-start"
printf 'schools\n' >"$work/prefix/share/seminar/demo/data/zoln.sko"
printf 'semester\n' >"$work/prefix/share/seminar/demo/data/zoln.csv"
cat >"$work/prefix/bin/seminar" <<'PROGRAM'
#!/bin/sh
if [ "$1" = --start-failure ]; then
  printf '%s\n' "$2" >"$SHOWN"
  exit 1
fi
pwd >"$HOME/started-in"
PROGRAM
export SHOWN="$work/shown"
chmod +x "$work/prefix/bin/seminar-start" "$work/prefix/bin/seminar"

failures=0
fail() {
  echo "FAIL ($case): $*"
  failures=$((failures + 1))
}

# Each case: a name, how HOME is set up, the expected exit status, whether
# the program starts, and a text the message must hold (empty: no message).
while IFS='|' read -r case setup status starts says; do
  home="$work/home-$RANDOM"
  mkdir -p "$home"
  (cd "$home" && eval "$setup")
  before=$(cd "$home" && find . -path ./started-in -prune -o -print | sort)
  rm -f "$SHOWN"
  HOME=$home env -u DISPLAY -u WAYLAND_DISPLAY "$work/prefix/bin/seminar-start" >"$work/out" 2>"$work/err"
  got=$?
  [ ! -e "$SHOWN" ] || fail "a window was asked for without a display"
  [ "$got" = "$status" ] || fail "exit status $got, not $status"
  if [ "$starts" = yes ]; then
    [ "$(cat "$home/started-in" 2>/dev/null)" = "$home/seminar" ] || fail "the program was not started in ~/seminar"
  else
    [ ! -e "$home/started-in" ] || fail "the program was started"
    after=$(cd "$home" && find . -print | sort)
    [ "$before" = "$after" ] || fail "the home folder changed"
  fi
  if [ -n "$says" ]; then
    grep -qF -- "${says//\~/$home}" "$work/err" || fail "the message lacks '$says': $(cat "$work/err")"
    grep -q 'seminar-start' <(sed 's/^seminar-start: //' "$work/err") && fail "the message points back at seminar-start"
    # From the desktop: the same text in a window, and the same status.
    rm -rf "$home/started-in"
    HOME=$home DISPLAY=:99 "$work/prefix/bin/seminar-start" >"$work/out" 2>"$work/err"
    got=$?
    [ "$got" = "$status" ] || fail "exit status $got from the desktop, not $status"
    grep -qF -- "${says//\~/$home}" "$SHOWN" 2>/dev/null || fail "no window with '$says'"
  else
    [ ! -s "$work/err" ] || fail "unexpected message: $(cat "$work/err")"
  fi
done <<'CASES'
the first start fills ~/seminar with the demo|true|0|yes|
a seminar folder is used as it is|mkdir -p seminar/data && echo mine >seminar/data/zoln.sko|0|yes|
a folder that is no seminar is left alone|mkdir -p seminar/.git && echo readme >seminar/README.md|1|no|~/seminar exists but holds no seminar: it has no data/zoln.sko
an empty folder is no seminar either|mkdir seminar|1|no|~/seminar exists but holds no seminar
a file of that name|echo text >seminar|1|no|~/seminar exists but is not a folder
CASES

# The demo's files arrived, and writable: the user replaces them.
home="$work/home-demo"
mkdir -p "$home"
HOME=$home "$work/prefix/bin/seminar-start" 2>/dev/null
case="the demo's files"
cmp -s "$home/seminar/data/zoln.csv" "$work/prefix/share/seminar/demo/data/zoln.csv" || fail "zoln.csv not copied"
[ -w "$home/seminar/data/zoln.sko" ] || fail "zoln.sko not writable"

[ "$failures" -eq 0 ] && echo "seminar-start: all cases passed"
exit $((failures > 0))
