#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# lupdate run over today's sources into a copy of translations/ finds every text translated and finished,
# none left over from a text that is gone, and changes nothing: a new text left untranslated, or a .ts
# file not brought up to date, fails here.
#   translations_check.sh <source tree>
set -uo pipefail
tree=$1
fail() { echo "FAIL: $*"; exit 1; }
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
"$tree/scripts/update-translations.sh" --keep-obsolete "$copy" || fail "lupdate failed"
for ts in "$copy"/*.ts; do
  name=$(basename "$ts")
  # A message's source and translation are on lines of their own; show the source of each bad one.
  for kind in unfinished vanished obsolete; do
    count=$(grep -c "type=\"$kind\"" "$ts")
    [ "$count" -eq 0 ] || fail "$name has $count $kind texts, e.g.:
$(grep -B3 "type=\"$kind\"" "$ts" | grep -o '<source>.*' | head -5)
Translate them (scripts/update-translations.sh, then the .ts file) or remove them."
  done
  diff -u "$tree/translations/$name" "$ts" >/dev/null ||
    fail "$name is not what lupdate makes of the sources: run scripts/update-translations.sh
$(diff -u "$tree/translations/$name" "$ts" | head -20)"
done
echo "translations complete"
