#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# The game loads OpenAL itself when the sound is first switched on. Linked, OpenAL and the audio
# libraries it needs would be mapped at every start, with the sound off too.
#   link_check.sh <orvanta binary>
set -euo pipefail
needed=$(readelf -d "$1" | awk '/\(NEEDED\)/ {print $NF}')
[ -n "$needed" ] || { echo "FAIL: readelf lists no libraries for $1"; exit 1; }
if grep -E 'libopenal|libasound|libsndio' <<<"$needed"; then
  echo "FAIL: $1 links the audio libraries above"
  exit 1
fi
echo "$1 links no audio library:" $needed
