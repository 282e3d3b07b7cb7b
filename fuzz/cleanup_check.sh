#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# Checks that a fuzz run leaves no folder behind in memory, however it ends: a run that ends by
# itself, a finding that aborts the target, and the run stopped by a signal. A stand-in target
# plays the endings; the real one, when given, runs for a second.
#   cleanup_check.sh [built fuzz_map target]
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
real=${1:-}
scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

export ORVANTA_FUZZ_BASE="$scratch/shm"
mkdir -p "$ORVANTA_FUZZ_BASE" "$scratch/seeds"
cat >"$scratch/target" <<'TARGET'
#!/usr/bin/env bash
# Stands in for a fuzz target: notes the folder it was given, fills it, then ends as asked.
echo "$ORVANTA_FUZZ_FOLDER" >"$NOTE"
[ -d "$ORVANTA_FUZZ_FOLDER" ] || exit 3
echo data >"$ORVANTA_FUZZ_FOLDER/map.tsl"
case $ENDING in
  done) exit 0 ;;
  abort) kill -ABRT $$ ;;
  wait) touch "$NOTE.waiting"; exec sleep 30 ;;
esac
TARGET
chmod +x "$scratch/target"
export NOTE="$scratch/note"

run() {  # <ending>
  rm -f "$NOTE" "$NOTE.waiting"
  ENDING=$1 "$here/run_target.sh" "$scratch/target" "$scratch/seeds" "$scratch/run" 1 >/dev/null 2>&1
}
left() { [ -n "$(ls -A "$ORVANTA_FUZZ_BASE")" ]; }

run done || fail "a run that ended by itself failed"
[ -s "$NOTE" ] || fail "the target was given no folder"
left && fail "a run that ended by itself left $(ls "$ORVANTA_FUZZ_BASE")"

run abort && fail "an aborted target did not fail the run"
left && fail "an aborted target left $(ls "$ORVANTA_FUZZ_BASE")"

# With job control a run in the background takes SIGINT as one at a terminal would.
set -m
for signal in TERM INT HUP; do
  rm -f "$NOTE" "$NOTE.waiting"
  ENDING=wait "$here/run_target.sh" "$scratch/target" "$scratch/seeds" "$scratch/run" 1 >/dev/null 2>&1 &
  runner=$!
  for _ in $(seq 100); do [ -e "$NOTE.waiting" ] && break; sleep 0.05; done
  [ -e "$NOTE.waiting" ] || fail "the target did not start"
  kill -"$signal" "$runner"
  wait "$runner" && fail "a run stopped by SIG$signal did not fail"
  left && fail "a run stopped by SIG$signal left $(ls "$ORVANTA_FUZZ_BASE")"
done
set +m

if [ -n "$real" ]; then
  QT_QPA_PLATFORM=offscreen "$here/run_target.sh" "$real" "$here/corpus/map" "$scratch/real" 1 >/dev/null 2>&1 ||
    fail "the real target failed"
  left && fail "the real target left $(ls "$ORVANTA_FUZZ_BASE")"
fi
echo "fuzz cleanup check passed"
