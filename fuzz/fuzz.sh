#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# Fuzzes for as long as asked: fuzz/fuzz.sh [seconds per target, default 600] [map|scores|bitmap ...]
# Builds the targets with clang into build-fuzz/, keeps what each run finds in build-fuzz/corpus-<target>
# (the seeds in fuzz/corpus stay as they are) and findings in build-fuzz/findings-<target>/.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-600}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(map scores bitmap)
"$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build-fuzz" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVANTA_FUZZ=ON -DORVANTA_TESTS=OFF -DORVANTA_BENCH=OFF >/dev/null
cmake --build "$here/build-fuzz" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"
export QT_QPA_PLATFORM=offscreen
# The targets' files go to a folder in memory of this run's own, removed however the run ends.
base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
ORVANTA_FUZZ_FOLDER=$(mktemp -d "$base/orvanta-fuzz-XXXXXX")
export ORVANTA_FUZZ_FOLDER
trap 'rm -rf "$ORVANTA_FUZZ_FOLDER"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
status=0
for t in "${targets[@]}"; do
  mkdir -p "$here/build-fuzz/corpus-$t" "$here/build-fuzz/findings-$t"
  echo "== $t for $seconds s"
  "$here/build-fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$here/build-fuzz/findings-$t/" \
    "$here/build-fuzz/corpus-$t" "$here/fuzz/corpus/$t" 2>&1 |
    grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|stat::|ERROR|SUMMARY|broken' || status=1
done
exit $status
