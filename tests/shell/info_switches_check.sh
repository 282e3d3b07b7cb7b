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
# The language is the system's unless --lang says otherwise: C.UTF-8 keeps the texts as written.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="${lang:-C.UTF-8}" \
    QT_QPA_PLATFORM=no-such-platform timeout 20 "$program" "$@" >"$out" 2>"$err"
}

run --version; status=$?
[ "$status" -eq 0 ] || fail "--version exited with $status: $(cat "$err")"
[ "$(cat "$out")" = "orvanta $version" ] || fail "--version printed: $(cat "$out")"
[ ! -s "$err" ] || fail "--version wrote errors: $(cat "$err")"

run -f --help /F; status=$?
[ "$status" -eq 0 ] || fail "--help exited with $status: $(cat "$err")"
[ "$(head -n1 "$out")" = "Использование: orvanta [-f] [--lang=ru|en] [--help] [--version]" ] || fail "--help printed: $(cat "$out")"
grep -q -- '--version' "$out" || fail "--help does not list --version"
[ ! -s "$err" ] || fail "--help wrote errors: $(cat "$err")"

env -u DISPLAY -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 QT_QPA_PLATFORM=no-such-platform timeout 20 \
  "$program" --version >/dev/full 2>"$err"; status=$?
[ "$status" -eq 1 ] || fail "--version into a full disk exited with $status"
grep -q 'не удалось вывести' "$err" || fail "--version into a full disk said: $(cat "$err")"

# The help in English: from the system's language, or from --lang whatever the system says.
lang=en_US.UTF-8 run --help; status=$?
[ "$status" -eq 0 ] || fail "--help in English exited with $status: $(cat "$err")"
[ "$(head -n1 "$out")" = "Usage: orvanta [-f] [--lang=ru|en] [--help] [--version]" ] || fail "English --help printed: $(cat "$out")"
grep -q -- '--lang=ru|en' "$out" || fail "the English --help does not list --lang"
lang=ru_RU.UTF-8 run --lang=en --help; status=$?
[ "$(head -n1 "$out")" = "Usage: orvanta [-f] [--lang=ru|en] [--help] [--version]" ] || fail "--lang=en --help printed: $(cat "$out")"
[ ! -s "$err" ] || fail "--lang=en --help wrote errors: $(cat "$err")"
lang=en_US.UTF-8 run --lang=ru --help; status=$?
[ "$(head -n1 "$out")" = "Использование: orvanta [-f] [--lang=ru|en] [--help] [--version]" ] || fail "--lang=ru --help printed: $(cat "$out")"
# A language the game lacks is told, and the system's language used.
lang=en_US.UTF-8 run --lang=xx --help; status=$?
[ "$status" -eq 0 ] || fail "--lang=xx --help exited with $status"
grep -q -- '--lang=xx' "$err" || fail "--lang=xx was not told: $(cat "$err")"
[ "$(head -n1 "$out")" = "Usage: orvanta [-f] [--lang=ru|en] [--help] [--version]" ] || fail "--lang=xx --help printed: $(cat "$out")"

# Without either switch the same command does start Qt, and fails: the checks above meant something.
ASAN_OPTIONS=detect_leaks=0 run -f; status=$?
[ "$status" -ne 0 ] || fail "the game started without a platform"
echo "info switches check passed"
