#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# The whole game by keyboard in a real X window under Xvfb, with the cursor left off the menus: the
# champions by Down three times and Enter, a random play by Home, Enter, Enter, the editor from the pause
# menu, then a tool key, a colour key on the palette and one click that paints with both.
#   keyboard_check.sh <orvanta binary> <run folder with pictures> <folder for screenshots>
set -uo pipefail
bin=$1; assets=$2; shots=$3

for tool in Xvfb xdotool import compare convert; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

. "$(dirname "$0")/xvfb_session.sh"
start_game_folder "$bin" "$assets" "$shots"

# The mean colour of the middle of a ball, as "r g b" from 0 to 255.
mean_colour() { # shot x y
  convert "$shots/$1.png" -crop "20x20+$(($2 + 6))+$(($3 + 4))" +repage -resize 1x1\! -depth 8 txt:- |
    sed -n 's/.*srgb(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p'
}
focus_main() { xdotool windowfocus --sync "$wid"; sleep 0.3; }
shown() { [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }
key() { xdotool key "$@"; sleep 0.35; }

launch_game
# The window puts the cursor in its middle at start; it goes far from the menu, so that only the keys
# choose.
xdotool mousemove 900 700; sleep 0.5
shot main-menu

# Down three times: "Чемпионы", the third element; Enter opens the champions, Esc closes them.
key Down; key Down; key Down
shot champions-highlighted
cmp -s "$shots/main-menu.png" "$shots/champions-highlighted.png" && fail "Down showed no highlight"
key Return
scores=$(wait_window '^Лучшие результаты$') || fail "Down three times and Enter did not open the champions"
shot champions
xdotool windowfocus --sync "$scores"; sleep 0.3
key Escape
for _ in $(seq 30); do shown '^Лучшие результаты$' || break; sleep 0.1; done
shown '^Лучшие результаты$' && fail "Esc did not close the champions"
kill -0 "$game" 2>/dev/null || fail "the game ended with the champions"
focus_main

# Home and Enter: "Новая игра"; the game-type menu comes with "Случайная карта" highlighted, and Enter plays.
key Home; key Return
shot game-type-menu
key Return; sleep 0.5
shot play
# A play in front holds the cursor in the middle of the window.
xdotool getmouselocation | grep -q '^x:165 ' || fail "Home, Enter, Enter started no play"

# Esc: the pause menu on "Вернуться"; Home, Down, Down and Enter: "Редактор карт".
key Escape
shot pause-menu
key Home; key Down; key Down; key Return; sleep 0.5
xdotool getwindowname "$wid" | grep -q '^Редактор карт \[\*noname\*\]$' || fail "the keys did not open the editor"
palette=$(wait_window '^Редактор уровней$') || fail "no palette window"
bar=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: 330x\([0-9]*\).*/\1/p')
bar=$((bar - 630))
focus_main
shot editor-empty

# F (the fill) on the main window, 3 (green) while the palette has the focus, then one click on the field.
key f
xdotool windowfocus --sync "$palette"; sleep 0.3
key 3
shot editor-keys
xdotool mousemove 165 $((165 + bar)) click 1; sleep 0.5
shot editor-filled
for cell in "5 37" "293 37" "5 148" "165 370"; do
  read -r cx cy <<<"$cell"
  same_square editor-empty "$cx" $((cy + bar)) editor-filled "$cx" $((cy + bar)) &&
    fail "the click did not fill ($cx, $cy): not the fill tool"
  same_square editor-filled 5 $((37 + bar)) editor-filled "$cx" $((cy + bar)) ||
    fail "the ball at ($cx, $cy) differs from the one at (5, 37): not one colour"
done
read -r r g b <<<"$(mean_colour editor-filled 5 $((37 + bar)))"
echo "painted ball: $r $g $b"
[ "${g:-0}" -gt "${r:-0}" ] && [ "${g:-0}" -gt "${b:-0}" ] || fail "the fill is not green ($r $g $b)"
# The palette's ball shows the same green.
read -r r g b <<<"$(mean_colour editor-filled 338 8)"
echo "palette ball: $r $g $b"
[ "${g:-0}" -gt "${r:-0}" ] && [ "${g:-0}" -gt "${b:-0}" ] || fail "the palette's ball is not green ($r $g $b)"

# Esc, once as the editor came from the pause menu: the question about the map; Yes, a name, and the
# program ends.
focus_main
key Escape
wait_window '^Предупреждение$' >/dev/null || fail "no question about the unsaved map"
sleep 0.5
key Return; sleep 1
xdotool type --delay 40 keymap; sleep 0.2; xdotool key Return
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "the program did not end after saving"
wait "$game"; status=$?
game=""
[ "$status" -eq 0 ] || fail "the game exited with status $status"
[ "$(stat -c %s keymap.tsl 2>/dev/null)" = 7200 ] || fail "the map was not saved"
echo "keyboard check passed: screenshots in $shots"
