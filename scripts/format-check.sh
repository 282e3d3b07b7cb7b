#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# Checks every C++ file under src, tests, tools, bench and fuzz against the committed .clang-format and
# names each line that is laid out otherwise. Changes nothing; "clang-format -i FILE" fixes a file.
#   format-check.sh [--always] [tree]
# The check is enforced once the tree holds a file .format-enforced at its top (the tree is formatted
# in one commit, then the marker comes in); until then it is skipped (exit 77) unless --always is given.
set -euo pipefail
always=no
if [ "${1:-}" = --always ]; then always=yes; shift; fi
tree=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$tree"
if [ "$always" = no ] && [ ! -e .format-enforced ]; then
  echo "no .format-enforced in $tree: the layout is not checked yet"
  exit 77
fi
command -v clang-format >/dev/null || { echo "FAIL: no clang-format (scripts/setup.sh installs it)"; exit 1; }

mapfile -d '' files < <(find src tests tools bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
bad=0
# Each line clang-format would change is named once, as FILE:LINE:COLUMN.
for file in "${files[@]}"; do
  if ! out=$(clang-format --dry-run -Werror --style=file "$file" 2>&1); then
    grep -E '^[^ ].*: error:' <<<"$out" || true
    bad=$((bad + 1))
  fi
done
if [ "$bad" -gt 0 ]; then
  echo "FAIL: $bad of ${#files[@]} files are not laid out as .clang-format says ($(clang-format --version))"
  exit 1
fi
echo "format check passed: ${#files[@]} files"
