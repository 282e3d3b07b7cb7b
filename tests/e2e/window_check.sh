#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# Starts the game in a real X window under Xvfb, drives it with xdotool like a
# player and keeps screenshots of what it showed.
#   window_check.sh <orvanta binary> <run folder with pictures and maps> <folder for screenshots> [-f]
set -uo pipefail
bin=$1; assets=$2; shots=$3; mode=${4:-}

for tool in Xvfb xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

. "$(dirname "$0")/xvfb_session.sh"
start_game_folder "$bin" "$assets" "$shots"
cp "$assets"/*.tsl . 2>/dev/null
differs() { [ "$(compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 | cut -d' ' -f1)" != "0" ]; }

start_game $mode
sleep 0.5
# The pictures are built at the first show: without a window manager the window is never activated
# by itself, and the menu comes all the same.
for _ in $(seq 300); do [ -f gun.bmp ] && break; sleep 0.1; done
[ -f gun.bmp ] || fail "gun.bmp was not written without an activation"
sleep 0.5
xdotool mousemove 1000 700; sleep 0.3
shot start
xdotool windowfocus --sync "$wid"

geometry=$(xdotool getwindowgeometry "$wid")
echo "$geometry"
if [ "$mode" = "-f" ]; then
  echo "$geometry" | grep -q "Geometry: 1024x768" || fail "full screen should cover 1024x768"
  ox=347; oy=69
else
  echo "$geometry" | grep -q "Position: 0,0" || fail "window not at the top-left corner"
  echo "$geometry" | grep -q "Geometry: 330x630" || fail "client area is not 330x630"
  ox=0; oy=0
fi

click() {  # x y within the picture
  xdotool mousemove $((ox + $1)) $((oy + $2)); sleep 0.2
  xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.4
}

xdotool mousemove $((ox + 165)) $((oy + 137)); sleep 0.4
shot main-menu-hover
differs start main-menu-hover || fail "the menu did not follow the mouse"
click 165 137                      # "Новая игра"
shot game-type-menu
differs main-menu-hover game-type-menu || fail "Новая игра did not change the screen"
click 165 137                      # "Случайная карта"
sleep 0.5
xdotool key Up; sleep 0.6
xdotool mousedown 1; sleep 0.05; xdotool mouseup 1; sleep 0.6
shot play
differs game-type-menu play || fail "no play started"
xdotool key Escape; sleep 0.5
xdotool mousemove $((ox + 20)) $((oy + 20)); sleep 0.3
shot pause-menu
differs play pause-menu || fail "Esc did not pause"
click 165 137                      # "Вернуться"
sleep 0.5
shot play-resumed
kill -0 "$game" 2>/dev/null || fail "the game ended early"
xdotool key Escape; sleep 0.5
click 165 521                      # "Выход", the seventh element of the pause menu
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "Выход did not end the program"
wait "$game"; status=$?
game=""
[ "$status" -eq 0 ] || fail "the game exited with status $status"
[ -f game.hs ] || fail "closing did not write game.hs"
echo "window check passed: screenshots in $shots"
