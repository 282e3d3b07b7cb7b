#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# The whole program's CPU time (all threads) over 20 s with a menu in front, with a play in front and with
# the editor in front and the cursor resting, and its peak resident memory, in a real window under Xvfb.
# The editor is measured in a second run of the program, entered from the main menu.
#   bench/process_load.sh [build/run] [on|off]
# With on or off the game plays its sounds, or has them turned off, through
# OpenAL's wave output into a file (a stand-in for a sound card, which a server
# lacks); without, it uses whatever output the machine has.
set -uo pipefail
run=$(cd "${1:-build/run}" && pwd)
work=$(mktemp -d)
cp "$run/orvanta" "$run/new.bmp" "$work/"
cp -r "$run/sounds" "$work/" 2>/dev/null
sound=${2:-}
export XDG_CONFIG_HOME=$work/config
if [ -n "$sound" ]; then
  printf '[general]\ndrivers=wave\n[wave]\nfile=%s/out.wav\n' "$work" >"$work/alsoft.ini"
  export ALSOFT_CONF=$work/alsoft.ini
  mkdir -p "$XDG_CONFIG_HOME/orvanta"
  [ "$sound" = off ] && printf '[sound]\non=false\n' >"$XDG_CONFIG_HOME/orvanta/orvanta.conf"
fi
display=":$((100 + $$ % 400))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game=
trap 'kill $game $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
sleep 1
cd "$work"

start_game() {
  QT_QPA_PLATFORM=xcb ./orvanta 2>/dev/null &
  game=$!
  sleep 1.5
  xdotool windowfocus --sync "$(xdotool search --name '^Orvanta$' | head -n1)"
  sleep 2
}
stop_game() {
  grep VmHWM /proc/$game/status
  kill $game; wait $game 2>/dev/null
}
click() { xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; }

cpu_ms() { cat /proc/$game/task/*/schedstat | awk '{ns += $1} END {print int(ns / 1000000)}'; }
measure() {
  local a b
  a=$(cpu_ms); sleep 20; b=$(cpu_ms)
  echo "$1: $((b - a)) ms of CPU in 20 s ($(awk -v ms=$((b - a)) 'BEGIN {printf "%.2f", ms / 200}')% of one core)"
}

start_game
xdotool mousemove 165 137; sleep 1
measure "menu in front"
click; sleep 0.5   # "Новая игра"
click; sleep 1     # "Случайная карта"
measure "play in front"
stop_game

start_game
xdotool mousemove 165 191; sleep 1
click; sleep 1     # "Редактор карт"
if ! xdotool search --name '^Редактор карт \[' >/dev/null; then
  echo "the editor did not open" >&2
  exit 1
fi
measure "editor in front, cursor resting"
stop_game
