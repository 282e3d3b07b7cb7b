#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# Makes the README's pictures: starts the game under Xvfb, drives it with xdotool and saves PNGs in docs/.
#   scripts/screenshots.sh [build folder]     (default build/, as made by ./run)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
program="$build/run/orvanta"
[ -x "$program" ] || { echo "no $program: build the game first (./run or cmake --build)"; exit 1; }
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "needs $tool (scripts/setup.sh installs it)"; exit 1; }
done

out="$here/docs"
mkdir -p "$out"
work=$(mktemp -d)
# Xvfb picks a free display itself and tells its number, as other servers may be running.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(head -n1 "$work/display")"
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# A folder of its own with the pictures and the levels: the tournament starts with the first level.
cp "$build/run/new.bmp" "$build"/run/*.tsl "$work/"
cd "$work"
# The player's data folder (where a recovery copy would be) is the check's own, never the real one.
export XDG_DATA_HOME="$work/data"
QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 "$program" &
game=$!
wid=""
for _ in $(seq 100); do
  wid=$(xdotool search --name '^Orvanta$' 2>/dev/null | head -n1 || true)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "the game showed no window"; exit 1; }
sleep 0.5
xdotool windowfocus --sync "$wid"
for _ in $(seq 100); do [ -f gun.bmp ] && break; sleep 0.1; done

shot() { import -window root -crop 330x630+0+0 +repage "$out/$1.png"; }
click() {
  xdotool mousemove "$1" "$2"; sleep 0.3
  xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.6
}

xdotool mousemove 165 137; sleep 0.6      # the cursor over "Новая игра"
shot main-menu
click 165 137                            # "Новая игра"
click 165 265                            # "Турнир"
sleep 0.5
# A few shots to either side, then one on its way.
for keys in "Left Left Left" "Right Right Right Right Right Right" "Left Left" "Right" ""; do
  for key in $keys; do xdotool key "$key"; sleep 0.05; done
  xdotool key Up; sleep 1.6
done
xdotool key Left Left; xdotool key Up; sleep 0.25
shot play

# The editor, entered from the pause menu, with a few balls painted: the window with its menu bar above
# the picture, and the palette beside it.
xdotool key Escape; sleep 0.5
click 165 265                            # "Редактор карт"
sleep 0.5
for x in 40 72 104 136 168 200 232 264 296; do click "$x" 90; done
click 380 60                             # the ring tool
for y in 200 330; do for x in 104 232; do click "$x" "$y"; done; done
xdotool mousemove 300 620; sleep 0.5
import -window root -crop 572x648+0+0 +repage "$out/editor.png"
echo "saved $out/main-menu.png, $out/play.png and $out/editor.png"
