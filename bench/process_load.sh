#!/usr/bin/env bash
# The whole program's CPU time (all threads) over 20 s with a menu in front and
# with a play in front, and its peak resident memory, in a real window under Xvfb.
#   bench/process_load.sh [build/run]
set -uo pipefail
run=$(cd "${1:-build/run}" && pwd)
work=$(mktemp -d)
cp "$run/orvanta" "$run/new.bmp" "$work/"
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
