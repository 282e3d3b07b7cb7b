#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# Puts the two licence lines at the top of every tracked source and script file that lacks them, in the
# file's own comment syntax and after its "#!" line if it has one. Safe to run again after new files come in.
#   spdx-headers.sh [--check] [tree]
# --check changes nothing: it names every such file without the licence line and fails if there is one.
set -euo pipefail
check=no
if [ "${1:-}" = --check ]; then check=yes; shift; fi
tree=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$tree"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "$tree is not a git checkout: skipped"; exit 77; }

licence='SPDX-License-Identifier: GPL-3.0-or-later'
owner='Copyright The Orvanta authors'

starts_with_hashbang() { head -c 2 "$1" | grep -q '^#!'; }

# The comment mark of a source or script file; nothing for every other file. Hidden folders hold the
# tooling's settings, not the program's files.
comment_mark() {
  case $1 in
    .* | */.*) ;;
    *.cpp | *.cc | *.c | *.h | *.hpp | *.h.in) echo '//' ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.py) echo '#' ;;
    *) if starts_with_hashbang "$1"; then echo '#'; fi ;;
  esac
}

missing=0
while IFS= read -r -d '' file; do
  [ -f "$file" ] && [ ! -L "$file" ] || continue
  mark=$(comment_mark "$file")
  [ -n "$mark" ] || continue
  head -n 3 "$file" | grep -qF "$licence" && continue
  if [ "$check" = yes ]; then
    echo "no licence line: $file"
    missing=$((missing + 1))
    continue
  fi
  temp=$(mktemp "$file.XXXXXX")
  if starts_with_hashbang "$file"; then
    { head -n 1 "$file"; printf '%s %s\n%s %s\n' "$mark" "$licence" "$mark" "$owner"; tail -n +2 "$file"; } >"$temp"
  else
    { printf '%s %s\n%s %s\n' "$mark" "$licence" "$mark" "$owner"; cat "$file"; } >"$temp"
  fi
  # A new file moved into place: this script may be one of the files, and the shell running it goes on
  # reading the old one undisturbed.
  chmod --reference="$file" "$temp"
  mv "$temp" "$file"
  echo "licence lines added: $file"
done < <(git ls-files -z)

if [ "$missing" -gt 0 ]; then
  echo "$missing file(s) without the licence line: run scripts/spdx-headers.sh"
  exit 1
fi
exit 0
