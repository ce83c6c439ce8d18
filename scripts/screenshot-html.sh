#!/usr/bin/env bash
# Photographs a golden results page in headless Chromium and writes
# docs/results-page.png. deps.sh installs Chromium for the web page's print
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
page="$PWD/tests/fixtures/reports/dotted_codes/ranking.html"
mkdir -p docs
# A profile of its own, so that no user profile is read or changed.
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
chromium --headless --no-sandbox --disable-gpu --disable-background-networking --disable-component-update \
  --disable-sync --no-first-run --user-data-dir="$profile" --hide-scrollbars \
  --screenshot="$PWD/docs/results-page.png" --window-size=900,700 "file://$page"
echo "Wrote docs/results-page.png"
