#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
#   deps.sh                       what the Linux build and its tests need
#   deps.sh --only [--no-recommends] PACKAGE...   just these
set -euo pipefail

packages=(cmake g++ make pkgconf libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev qt6-charts-dev qt6-translations-l10n xvfb xauth fonts-dejavu-core
          texlive-base poppler-utils tidy chromium python3
          clang-14 libclang-rt-14-dev)  # the fuzz targets: clang++-14 and libclang_rt.fuzzer
options=()
if [ "${1:-}" = --only ]; then
  shift
  packages=()
  if [ "${1:-}" = --no-recommends ]; then
    shift
    options+=(--no-install-recommends)
  fi
fi
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${options[@]}" "${missing[@]}"
