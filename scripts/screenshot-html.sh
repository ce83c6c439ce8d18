#!/usr/bin/env bash
# Photographs two golden results pages in headless Chromium and writes
# docs/results-page.png and, the page ranked in categories,
# docs/guide-categories-page.png. deps.sh installs Chromium for the web page's print
# test; on a machine set up without it, it is installed here.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v chromium >/dev/null 2>&1; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq chromium fonts-dejavu-core
fi
mkdir -p docs
# A profile of its own, so that no user profile is read or changed.
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
photograph() {  # fixture case, picture, height
  chromium --headless --no-sandbox --disable-gpu --disable-background-networking --disable-component-update \
    --disable-sync --no-first-run --user-data-dir="$profile" --hide-scrollbars \
    --screenshot="$PWD/docs/$2" --window-size=900,"$3" "file://$PWD/tests/fixtures/reports/$1/ranking.html"
}
photograph dotted_codes results-page.png 700
photograph categories guide-categories-page.png 540
echo "Wrote docs/results-page.png and docs/guide-categories-page.png"
