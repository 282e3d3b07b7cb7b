#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# The game's texts in a real X window under Xvfb: the menus with a caption lit, a play's top and bottom
# bands, the name panel after a won play, the rules window and a message box over the editor and its
# palette. Keeps the screenshots for a look, and checks that the message box is shown above its window.
#   text_check.sh <orvanta binary> <run folder with pictures> <folder for screenshots> [no-font]
# With no-font the game runs where Debian's Tahoma is hidden (an empty folder mounted over it, in a
# mount namespace of its own): it must start silently and play all the same.
set -uo pipefail
bin=$1; assets=$2; shots=$3; mode=${4:-}

for tool in Xvfb xdotool import compare xwininfo python3; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
fonts=/usr/share/wine/fonts
hide=()
if [ "$mode" = no-font ]; then
  [ -d "$fonts" ] || { echo "no $fonts to hide: skipped"; exit 77; }
  # Root can make a mount namespace directly; anyone else needs one of their own user's.
  if [ "$(id -u)" -eq 0 ]; then hide=(unshare -m); else hide=(unshare -rm); fi
  "${hide[@]}" true 2>/dev/null || { echo "no mount namespace here: skipped"; exit 77; }
fi

. "$(dirname "$0")/xvfb_session.sh"
start_game_folder "$bin" "$assets" "$shots"
# The only map of the folder, so the tournament plays it: two blue balls at the top, in columns 5 and 6,
# which a blue shot straight up joins into a burst of three and an empty field.
python3 - <<'PY'
import struct
records = []
for column in range(1, 11):
    for row in range(1, 16):
        present = row == 1 and column in (5, 6)
        records.append(struct.pack('<4d?3xi?3xI', 0, 0, 0, 0, present, 0, False, 0))
open('won.tsl', 'wb').write(b''.join(records))
PY

differs() { [ "$(compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 | cut -d' ' -f1)" != "0" ]; }
click() {
  xdotool mousemove "$1" "$2"; sleep 0.3
  xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.6
}
# Top-level windows from the top of the stack down, as xwininfo lists them.
stacking() { xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'; }
above() { # window id a, window id b: a lies higher in the stack than b
  local list ia ib
  list=$(stacking)
  ia=$(echo "$list" | grep -n -i "^$(printf '0x%x' "$1")$" | cut -d: -f1)
  ib=$(echo "$list" | grep -n -i "^$(printf '0x%x' "$2")$" | cut -d: -f1)
  [ -n "$ia" ] && [ -n "$ib" ] && [ "$ia" -lt "$ib" ]
}
# Whether a window lies wholly on the 1024 x 768 screen.
on_screen() {
  local g
  g=$(xdotool getwindowgeometry "$1")
  read -r x y <<<"$(echo "$g" | sed -n 's/.*Position: \(-\?[0-9]*\),\(-\?[0-9]*\).*/\1 \2/p')"
  read -r w h <<<"$(echo "$g" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')"
  [ -n "$x" ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1024 ] && [ $((y + h)) -le 768 ]
}

[ "$mode" = no-font ] && game_launcher=("${hide[@]}" sh -c 'mount -t tmpfs none "$1" && shift && exec "$@"' orvanta "$fonts")
start_game
sleep 0.5
xdotool windowfocus --sync "$wid"
for _ in $(seq 300); do [ -f gun.bmp ] && break; sleep 0.1; done
[ -f gun.bmp ] || fail "gun.bmp was not written"
sleep 0.5
# Start-up says nothing: the game's window is the only one.
[ "$(xdotool search --onlyvisible --name '.' 2>/dev/null | wc -l)" -eq 1 ] || fail "a second window showed at start"

xdotool mousemove 165 137; sleep 0.6
shot main-menu-new-game
click 165 137                            # "Новая игра"
xdotool mousemove 165 140; sleep 0.6
shot game-type-random-map
differs main-menu-new-game game-type-random-map || fail "Новая игра did not open the game-type menu"
click 165 265                            # "Турнир": the one map of the folder
sleep 0.8
shot play
differs game-type-random-map play || fail "no play started"
xdotool key Up; sleep 3
shot name-panel
differs play name-panel || fail "the won play did not end"
click 156 343                            # the panel's "Отмена"
click 165 329                            # "Правила"
rules=$(wait_window '^Правила игры$') || fail "no rules window"
sleep 0.5
shot rules
xdotool key Escape; sleep 0.5

click 165 201                            # "Редактор карт"
palette=$(wait_window '^Редактор уровней$') || fail "no palette window"
bar=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: 330x\([0-9]*\).*/\1/p')
bar=$((bar - 630))
click 21 $((53 + bar))                   # one ball, so the field has changes to lose
xdotool key shift+F4; sleep 0.8          # "Пустое поле" asks first
box=$(wait_window '^Предупреждение$') || fail "no question before emptying the field"
sleep 0.3
shot message-box
above "$box" "$wid" || fail "the message box lies under the main window"
above "$box" "$palette" || fail "the message box lies under the palette"
on_screen "$box" || fail "the message box runs off the screen: $(xdotool getwindowgeometry "$box")"
xdotool key Escape; sleep 0.5

kill "$game"; wait "$game" 2>/dev/null
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "the game did not end"
game=""
echo "text check passed: screenshots in $shots"
