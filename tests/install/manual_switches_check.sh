#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# The manual page and "--help" name the same switches, and the page reads without a warning from groff.
#   manual_switches_check.sh <program> <manual page>
set -uo pipefail
program=$1; page=$2
fail() { echo "FAIL: $*"; exit 1; }
[ -f "$page" ] || fail "no manual page $page"

# The page's switches: the head line of each entry of OPTIONS, with groff's \- read as a dash.
from_page=$(awk '/^\.SH /{options = ($2 == "OPTIONS")} options && previous == ".TP" {print} {previous = $0}' "$page" |
  sed 's/\\-/-/g' | grep -oE -- '--[a-z][a-z-]*|(^|[ "])[-/][A-Za-z]\b' | tr -d ' "' | sort -u)
# The help's: the first column of its indented lines.
help=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform timeout 20 "$program" --help) ||
  fail "--help failed"
from_help=$(printf '%s\n' "$help" | grep -E '^ +[-/]' | sed -E 's/^ +//; s/  .*//' |
  grep -oE -- '--[a-z][a-z-]*|(^|[ ,])[-/][A-Za-z]\b' | tr -d ' ,' | sort -u)

[ -n "$from_page" ] || fail "found no switch in the page's OPTIONS"
[ -n "$from_help" ] || fail "found no switch in --help: $help"
[ "$from_page" = "$from_help" ] ||
  fail "the manual page names: $(echo $from_page); the answer to --help: $(echo $from_help)"

if command -v groff >/dev/null; then
  warnings=$(LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "groff: $warnings"
fi
echo "manual switches check passed: $(echo $from_page)"
