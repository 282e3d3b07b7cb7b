#!/usr/bin/env bash
# The whole program's CPU time (all threads) over 20 s with a menu in front and
# with a play in front, and its peak resident memory, in a real window under Xvfb.
#   bench/process_load.sh [build/run] [on|off]
# With on or off the game plays its sounds, or has them turned off, through
# OpenAL's wave output into a file (a stand-in for a sound card, which a server
# lacks); without, it uses whatever output the machine has.
set -uo pipefail
run=$(cd "${1:-build/run}" && pwd)
sound=${2:-}
work=$(mktemp -d)
cp "$run/orvanta" "$run/new.bmp" "$work/"
cp -r "$run/sounds" "$work/" 2>/dev/null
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
trap 'kill $game $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
sleep 1
cd "$work"
QT_QPA_PLATFORM=xcb ./orvanta 2>/dev/null &
game=$!
sleep 1.5
xdotool windowfocus --sync "$(xdotool search --name '^Orvanta$' | head -n1)"
sleep 2

cpu_ms() { cat /proc/$game/task/*/schedstat | awk '{ns += $1} END {print int(ns / 1000000)}'; }
measure() {
  local a b
  a=$(cpu_ms); sleep 20; b=$(cpu_ms)
  echo "$1: $((b - a)) ms of CPU in 20 s ($(awk -v ms=$((b - a)) 'BEGIN {printf "%.2f", ms / 200}')% of one core)"
}

xdotool mousemove 165 137; sleep 1
measure "menu in front"
xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.5   # "Новая игра"
xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 1     # "Случайная карта"
measure "play in front"
grep VmHWM /proc/$game/status
