#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# Starts the game under Xvfb with a settings file that is not ours to read: a named pipe (opening it
# would wait for a writer for ever) and a file of 10 MB. The window must come, M must work, "Выход"
# must end the program, and the file must be left as it was.
#   settings_check.sh <orvanta binary> <run folder with pictures and maps>
set -uo pipefail
bin=$1; assets=$2

for tool in Xvfb xdotool mkfifo; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

. "$(dirname "$0")/xvfb_session.sh"
start_game_folder "$bin" "$assets" ""
conf="$work/config/orvanta/orvanta.conf"

check() {  # <what the settings file is>
  XDG_CONFIG_HOME="$work/config" start_game
  xdotool windowfocus --sync "$wid"
  for _ in $(seq 100); do [ -f gun.bmp ] && break; sleep 0.1; done
  sleep 0.5
  xdotool key m; sleep 0.3
  # "Выход", the sixth element of the main menu.
  xdotool mousemove 165 457; sleep 0.3
  xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
  for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && fail "Выход did not end the program with a settings file that is $1"
  wait "$game"; local status=$?
  game=""
  [ "$status" -eq 0 ] || fail "the game ended with status $status with a settings file that is $1"
}

mkdir -p "$(dirname "$conf")"
mkfifo "$conf"
check "a named pipe"
[ -p "$conf" ] || fail "the named pipe was replaced"

rm "$conf"
yes '[sound]
on=false' | head -c 10000000 >"$conf"
sum=$(md5sum <"$conf")
check "10 MB large"
[ "$(md5sum <"$conf")" = "$sum" ] || fail "the large settings file was changed"
echo "settings check passed"
