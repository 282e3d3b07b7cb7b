#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# F9 in the map editor in a real X window under Xvfb, driven with xdotool like a map maker: paint a row,
# leave a line's start pending, F9, fire once and win, and the editor is back with the very same map, its
# own caption and the outcome written whole below the map; F8's map check, and F9 again left through the pause menu's "Редактор
# карт", the check going and coming back with the editor; then Esc twice (the check running), the
# close button and the pause menu's "Выход" during a test play each ask about the unsaved map first, and
# the program is gone once answered.
#   test_play_check.sh <orvanta binary> <run folder with pictures> <folder for screenshots> <close_window helper>
set -uo pipefail
bin=$1; assets=$2; shots=$3; close_window=$4

for tool in Xvfb xdotool import compare convert; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

. "$(dirname "$0")/xvfb_session.sh"
start_game_folder "$bin" "$assets" "$shots"

focus_main() { xdotool windowfocus --sync "$wid"; sleep 0.3; }
key() { xdotool key "$@"; sleep 0.4; }
caption() { xdotool getwindowname "$wid"; }
# Waits up to 10 s for the caption to match.
wait_caption() {
  for _ in $(seq 100); do [[ "$(caption)" =~ $1 ]] && return 0; sleep 0.1; done
  shot "no-caption"
  fail "the caption is \"$(caption)\", not /$1/ ($2)"
}
# The main window's picture with its menu bar, the same in two screenshots.
same_editor() { [ "$(compare -metric AE -extract "330x$((630 + bar))+0+0" "$shots/$1.png" "$shots/$2.png" null: 2>&1 |
                    cut -d' ' -f1)" = "0" ]; }
# The same above the white band below the map, where the editor writes its notes.
same_map() { [ "$(compare -metric AE -extract "330x$((581 + bar))+0+0" "$shots/$1.png" "$shots/$2.png" null: 2>&1 |
                 cut -d' ' -f1)" = "0" ]; }
# The number of pixels of the band that are not white.
band_ink() { convert "$shots/$1.png" -crop "330x49+0+$((581 + bar))" +repage -fill black +opaque white \
               -format '%[fx:int(w*h*(1-mean)+0.5)]' info:; }
question() { wait_window "^Предупреждение\$" >/dev/null || { shot "no-question"; fail "no question about the map $1"; }; }
# Answers the map's question with Yes and saves under name, which then holds the 150 records of a map.
save_as() { # name what
  sleep 0.5; key Return; sleep 0.6
  xdotool type --delay 40 "$1"; sleep 0.2; key Return
  ends_at_once "$2"
  [ "$(stat -c %s "$1.tsl" 2>/dev/null)" = 7200 ] || fail "Yes did not save the map after $2"
}

# Starts the game and enters the editor; sets wid and bar (the menu bar's height).
start_editor() {
  launch_game
  sleep 0.5
  xdotool mousemove 165 191; sleep 0.4; xdotool click 1; sleep 0.8
  wait_caption '^Редактор карт \[\*noname\*\]$' "entering the editor"
  wait_window '^Редактор уровней$' >/dev/null || fail "no palette window"
  local height
  height=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: 330x\([0-9]*\).*/\1/p')
  bar=$((height - 630))
  [ "$bar" -gt 0 ] || fail "no menu bar in the editor"
}

# The brush along row 1 in red, the default, and (1, 2) below it; then L and a line's start at (5, 5).
paint_row() {
  xdotool mousemove 21 $((53 + bar)) mousedown 1
  for px in $(seq 21 8 309); do xdotool mousemove "$px" $((53 + bar)); sleep 0.03; done
  xdotool mouseup 1; sleep 0.2
  xdotool mousemove 37 $((81 + bar)) click 1; sleep 0.2
  focus_main
  key l
  xdotool mousemove 149 $((181 + bar)) click 1; sleep 0.4
}

# 1. F9, one shot straight up, the play won: the editor as it was, the outcome below the map.
start_editor
paint_row
shot editor-before
focus_main
key F9
wait_caption '^Проверка карты \[\*noname\*\]$' "F9"
sleep 0.5
shot test-play
xdotool search --onlyvisible --name '^Редактор уровней$' >/dev/null 2>&1 && fail "the palette stays during the test play"
xdotool getwindowgeometry "$wid" | grep -q "Geometry: 330x630" || fail "the menu bar stays during the test play"
same_editor editor-before test-play && fail "F9 did not show the play"
key Up
wait_caption '^Редактор карт \[\*noname\*\]$' "the won test play"
wait_window '^Редактор уровней$' >/dev/null || fail "the palette did not come back"
sleep 0.5
shot editor-after-win
same_map editor-before editor-after-win || fail "the editor's map changed after the won test play"
[ "$(band_ink editor-before)" = 0 ] || fail "the band below the map held something before the test play"
[ "$(band_ink editor-after-win)" -gt 100 ] || fail "no outcome below the map after the won test play"
[ -e game.hs ] && fail "the test play wrote the score list"

# 2. F8: the map check's window comes up beside the editor and fills in. F9, Esc, and "Редактор карт"
#    of the pause menu (Home, Down, Down, Enter): the same picture again, and the check back with it.
focus_main
key F8
wait_window '^Оценка карты$' >/dev/null || fail "F8 did not open the map check"
sleep 2
shot map-check
focus_main
key F9
wait_caption '^Проверка карты' "F9 once more"
xdotool search --onlyvisible --name '^Оценка карты$' >/dev/null 2>&1 && fail "the map check stays during the test play"
key Escape
shot pause-menu
key Home; key Down; key Down; key Return
wait_caption '^Редактор карт \[\*noname\*\]$' "the pause menu's Редактор карт"
sleep 0.5
shot editor-after-pause-menu
same_editor editor-before editor-after-pause-menu || fail "the editor's picture changed after the pause menu"
wait_window '^Оценка карты$' >/dev/null || fail "the map check did not come back with the editor"

# 3. F9, Esc twice: the map's question; Cancel keeps the play's pause menu, Yes saves and ends.
focus_main
key F9
wait_caption '^Проверка карты' "F9 a third time"
key Escape; key Escape
question "after Esc twice in a test play"
shot esc-question
key Escape
sleep 0.5
kill -0 "$game" 2>/dev/null || fail "Cancel ended the program"
wait_caption '^Проверка карты' "Cancel on the question"
focus_main
key Escape
question "after Esc once more"
save_as esc-map "Esc twice and Yes"

# 4. The close button during a test play asks the same.
start_editor
paint_row
focus_main
key F9
wait_caption '^Проверка карты' "F9 in the second run"
"$close_window" "$wid" || fail "could not ask the window to close"
question "after the close button"
shot close-question
save_as close-map "the close button and Yes"

# 5. "Выход" of the test play's pause menu (Esc, End, Enter) asks the same.
start_editor
paint_row
focus_main
key F9
wait_caption '^Проверка карты' "F9 in the third run"
key Escape; key End
shot exit-item
key Return
question "after Выход"
save_as exit-map "Выход and Yes"

echo "test play check passed: screenshots in $shots"
