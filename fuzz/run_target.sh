#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# Runs one fuzz target over its seed corpus and on for a while; a finding fails the run and is
# kept in the scratch folder.  run_target.sh <target binary> <seed corpus> <scratch folder> <seconds>
set -euo pipefail
target="$1" seeds="$2" scratch="$3" seconds="$4"
rm -rf "$scratch"
mkdir -p "$scratch/corpus"
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$scratch/" "$scratch/corpus" "$seeds"
