#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# Brings every translation in translations/ up to date with the texts of src/: a new text is added
# unfinished, a removed one dropped. Edit the .ts files with Qt Linguist or any text editor afterwards.
#   scripts/update-translations.sh [--keep-obsolete] [folder]
#                                writes the .ts files of folder (default translations/); with
#                                --keep-obsolete a removed text stays, marked vanished
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
obsolete=(-no-obsolete)
if [ "${1:-}" = --keep-obsolete ]; then obsolete=(); shift; fi
out="${1:-$here/translations}"
lupdate=$(command -v lupdate 2>/dev/null || echo /usr/lib/qt6/bin/lupdate)
for ts in "$here"/translations/orvanta_*.ts; do
  name=$(basename "$ts")
  language=${name#orvanta_}; language=${language%.ts}
  [ "$out/$name" -ef "$ts" ] || cp "$ts" "$out/$name"
  # The parts without Qt mark their texts with PlayerText(context, text), read like translate().
  "$lupdate" -silent "${obsolete[@]}" -locations none \
    -source-language ru -target-language "$language" -tr-function-alias translate+=PlayerText \
    -extensions cpp,h "$here/src" -ts "$out/$name"
done
