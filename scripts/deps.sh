#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
#   deps.sh --run                 what building and running the program needs
#                                 (the run command)
#   deps.sh                       that and what the tests need (the test command)
#   deps.sh --only [--no-recommends] PACKAGE...   just these
set -euo pipefail

# The program: the compiler and CMake; Qt with its OpenGL headers (Qt
# Charts' CMake files ask for them), its platform plugins (what opens a
# window) and translations (the file dialogs in Slovak); libxkbcommon-dev
# (Qt's CMake files look for it); a font; pdfTeX for the PDF command.
run_packages=(cmake g++ make pkgconf qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-qpa-plugins qt6-translations-l10n
              libxkbcommon-dev fonts-dejavu-core texlive-base libcurl4-openssl-dev qtkeychain-qt6-dev)
# The tests: GoogleTest and Benchmark, a virtual X server for the window
# tests and pictures, the PDF and HTML checks' tools (Chromium prints the
# web pages), the fuzz targets' clang++-14 and libclang_rt.fuzzer, the
# package build's dpkg-shlibdeps and file (which it asks what is a program),
# LibreOffice Calc without a display, which saves the correctors' sheet as
# a spreadsheet would; an SMTP server (aiosmtpd) and openssl for its
# test certificate, which the mail tests run on the loopback address.
packages=("${run_packages[@]}" libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
          poppler-utils tidy chromium python3 clang-14 libclang-rt-14-dev dpkg-dev file libreoffice-calc-nogui
          python3-aiosmtpd openssl)
options=()
case "${1:-}" in
  --run)
    # What these recommend (a GTK theme for Qt, fonts, TeX's extras) the
    # program does without.
    shift
    packages=("${run_packages[@]}")
    options+=(--no-install-recommends)
    ;;
  --only)
    shift
    packages=()
    if [ "${1:-}" = --no-recommends ]; then
      shift
      options+=(--no-install-recommends)
    fi
    ;;
esac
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
