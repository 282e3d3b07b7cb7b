#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# Holds the layers, the build and the code to one table. Compares
#  - the layers the build declares (layers.txt, written by src/CMakeLists.txt's orvanta_layer), with
#  - the table "Layers" of docs/ARCHITECTURE.md, and with
#  - every #include "folder/..." in src/: a file of a layer includes only its own folder and what its
#    layer may see (the layers it uses, and what those use).
#   layer-check.sh <tree> <layers.txt>
set -euo pipefail
tree=$1
table=$2
[ -r "$table" ] || { echo "FAIL: no layer table at $table (configure the build first)"; exit 1; }

declare -A uses=()
while IFS=: read -r layer used; do
  [ -n "$layer" ] && uses[$layer]=$used
done <"$table"

# What a layer may see: itself and the closure of its uses.
sees() {
  local todo=("$1") seen=" " l u
  while [ ${#todo[@]} -gt 0 ]; do
    l=${todo[0]}
    todo=("${todo[@]:1}")
    [[ "$seen" == *" $l "* ]] && continue
    seen+="$l "
    for u in ${uses[$l]}; do todo+=("$u"); done
  done
  echo "$seen"
}

bad=0
# The architecture notes: one row a layer, "| `folder` | what it is | `used`, `used` |".
declare -A documented=()
while IFS= read -r row; do
  layer=$(sed -E 's/^\| `([a-z_]+)` \|.*/\1/' <<<"$row")
  used=$(awk -F'|' '{print $(NF-1)}' <<<"$row" | grep -oE '`[a-z_]+`' | tr -d '`' | sort | tr '\n' ' ' || true)
  documented[$layer]=${used% }
done < <(sed -n '/^## Layers/,/^## /p' "$tree/docs/ARCHITECTURE.md" | grep -E '^\| `[a-z_]+` \|')
for layer in "${!uses[@]}"; do
  declared=$(tr ' ' '\n' <<<"${uses[$layer]}" | grep . | sort | tr '\n' ' ' || true)
  declared=${declared% }
  if [ -z "${documented[$layer]+x}" ]; then
    echo "FAIL: layer $layer is declared by the build but has no row in docs/ARCHITECTURE.md"
    bad=$((bad + 1))
  elif [ "${documented[$layer]}" != "$declared" ]; then
    echo "FAIL: docs/ARCHITECTURE.md says $layer uses '${documented[$layer]}', the build says '$declared'"
    bad=$((bad + 1))
  fi
done
for layer in "${!documented[@]}"; do
  [ -n "${uses[$layer]+x}" ] || { echo "FAIL: docs/ARCHITECTURE.md has a layer $layer the build does not declare"; bad=$((bad + 1)); }
done

# Every folder of src/ is a layer.
for dir in "$tree"/src/*/; do
  layer=$(basename "$dir")
  [ -n "${uses[$layer]+x}" ] || { echo "FAIL: src/$layer is not declared as a layer"; bad=$((bad + 1)); }
done

# The code.
files=0
for layer in "${!uses[@]}"; do
  visible=$(sees "$layer")
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$rest")
    # Only folders of src/ are layers; other prefixes (generated headers) are not the table's.
    [ -d "$tree/src/$target" ] || continue
    if [[ "$visible" != *" $target "* ]]; then
      echo "FAIL: ${file#"$tree"/}:$line includes from $target, which layer $layer does not use"
      bad=$((bad + 1))
    fi
  done < <(grep -rnE '^\s*#\s*include "[a-z_]+/' "$tree/src/$layer" --include='*.h' --include='*.cpp' || true)
  files=$((files + $(find "$tree/src/$layer" -name '*.h' -o -name '*.cpp' | wc -l)))
done

if [ "$bad" -gt 0 ]; then
  echo "FAIL: $bad places where the layer table, the build and the code disagree"
  exit 1
fi
echo "layer check passed: ${#uses[@]} layers, $files files"
