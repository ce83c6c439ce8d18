#!/usr/bin/env bash
# Compiles the golden diplomas (the first four places of a small seminar,
# from the shipped template) with seminar-pdf, as the program compiles
# them, and writes their second page, a shared place, as docs/diploma.png;
# likewise the second of the golden confirmations of the school year as
# docs/confirmation.png.
# Needs pdfTeX and pdftoppm (scripts/deps.sh installs both).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/screenshot
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSEMINAR_BUILD_BENCH=OFF -DSEMINAR_SANITIZE_TESTS=OFF >/dev/null
cmake --build "$build" --target seminar_pdf -j"$(nproc)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp tests/fixtures/letters/camp_and_ties/diplomas_first4.tex "$work/diplomy.tex"
"$build/bin/seminar-pdf" -o "$work" "$work/diplomy.tex" >/dev/null
mkdir -p docs
pdftoppm -png -r 60 -f 2 -l 2 -singlefile "$work/diplomy.pdf" docs/diploma
cp tests/fixtures/year/school_year/confirmations.tex "$work/potvrdenia.tex"
"$build/bin/seminar-pdf" -o "$work" "$work/potvrdenia.tex" >/dev/null
pdftoppm -png -r 60 -f 2 -l 2 -singlefile "$work/potvrdenia.pdf" docs/confirmation
echo "Wrote docs/diploma.png and docs/confirmation.png"
