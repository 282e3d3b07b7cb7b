#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# The real program answers "--version" and "--help" on its standard output and exits at once, without a
# display: a platform that cannot exist is named, so the program would fail if it started Qt.
#   info_switches_check.sh <program> <version>
set -uo pipefail
program=$1; version=$2
fail() { echo "FAIL: $*"; exit 1; }
out=$(mktemp); err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
run() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform timeout 20 "$program" "$@" >"$out" 2>"$err"; }

run --version; status=$?
[ "$status" -eq 0 ] || fail "--version exited with $status: $(cat "$err")"
[ "$(cat "$out")" = "orvanta $version" ] || fail "--version printed: $(cat "$out")"
[ ! -s "$err" ] || fail "--version wrote errors: $(cat "$err")"

run -f --help /F; status=$?
[ "$status" -eq 0 ] || fail "--help exited with $status: $(cat "$err")"
[ "$(head -n1 "$out")" = "Использование: orvanta [-f] [--help] [--version]" ] || fail "--help printed: $(cat "$out")"
grep -q -- '--version' "$out" || fail "--help does not list --version"
[ ! -s "$err" ] || fail "--help wrote errors: $(cat "$err")"

env -u DISPLAY QT_QPA_PLATFORM=no-such-platform timeout 20 "$program" --version >/dev/full 2>"$err"; status=$?
[ "$status" -eq 1 ] || fail "--version into a full disk exited with $status"
grep -q 'не удалось вывести' "$err" || fail "--version into a full disk said: $(cat "$err")"

# Without either switch the same command does start Qt, and fails: the checks above meant something.
ASAN_OPTIONS=detect_leaks=0 run -f; status=$?
[ "$status" -ne 0 ] || fail "the game started without a platform"
echo "info switches check passed"
