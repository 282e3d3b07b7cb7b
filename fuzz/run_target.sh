#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# Runs one fuzz target over its seed corpus and on for a while; a finding fails the run and is
# kept in the scratch folder.  run_target.sh <target binary> <seed corpus> <scratch folder> <seconds>
# The files the target writes go to a folder of this run's own in memory (/dev/shm, or
# ORVANTA_FUZZ_BASE), removed however the run ends: done, a finding, a crash or a signal.
set -euo pipefail
target="$1" seeds="$2" scratch="$3" seconds="$4"
rm -rf "$scratch"
mkdir -p "$scratch/corpus"
base=${ORVANTA_FUZZ_BASE:-/dev/shm}
[ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
ORVANTA_FUZZ_FOLDER=$(mktemp -d "$base/orvanta-fuzz-XXXXXX")
export ORVANTA_FUZZ_FOLDER
fuzzer=""
finish() {
  if [ -n "$fuzzer" ]; then
    kill "$fuzzer" 2>/dev/null || true
    wait "$fuzzer" 2>/dev/null || true
  fi
  rm -rf "$ORVANTA_FUZZ_FOLDER"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
# In the background, so that a signal to this script is taken at once and not after the run.
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$scratch/" "$scratch/corpus" "$seeds" &
fuzzer=$!
status=0
wait "$fuzzer" || status=$?
fuzzer=""
exit "$status"
