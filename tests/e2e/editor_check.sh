#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# The map editor in a real X window under Xvfb, driven with xdotool like a map maker: enter the editor,
# paint, erase, pick a colour, fill, draw a line, take back and put back, save through the save dialog,
# leave, and play the saved map from its file.
#   editor_check.sh <orvanta binary> <run folder with pictures> <folder for screenshots>
set -uo pipefail
bin=$1; assets=$2; shots=$3

for tool in Xvfb xdotool import compare convert; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

. "$(dirname "$0")/xvfb_session.sh"
start_game_folder "$bin" "$assets" "$shots"

focus_main() { xdotool windowfocus --sync "$wid"; sleep 0.3; }

launch_game
sleep 0.5

# "Редактор карт", the second element of the main menu.
xdotool mousemove 165 191; sleep 0.4; xdotool click 1; sleep 0.8
xdotool getwindowname "$wid" | grep -q '^Редактор карт \[\*noname\*\]$' || fail "no editor caption"
palette=$(wait_window '^Редактор уровней$') || fail "no palette window"
main_geometry=$(xdotool getwindowgeometry "$wid")
palette_geometry=$(xdotool getwindowgeometry "$palette")
echo "$main_geometry"; echo "$palette_geometry"
# Without a window manager the outer size is the client size: the picture and the menu bar above it.
bar=$(echo "$main_geometry" | sed -n 's/.*Geometry: 330x\([0-9]*\).*/\1/p')
[ -n "$bar" ] && [ "$bar" -gt 630 ] || fail "the window did not grow by the menu bar"
bar=$((bar - 630))
echo "$palette_geometry" | grep -q "Position: 330,0" || fail "the palette is not beside the main window"
echo "$palette_geometry" | grep -q "Geometry: 241x81" || fail "the palette is not 241 x 81"
shot editor-empty
at() { echo $(($1)) $(($2 + bar)); }  # a picture point on the screen

# Left-button brush drag along row 1, then a right-button drag erasing the middle of it.
read -r x y <<<"$(at 21 53)"; xdotool mousemove "$x" "$y" mousedown 1
for px in $(seq 21 8 309); do xdotool mousemove "$px" "$y"; sleep 0.03; done
xdotool mouseup 1; sleep 0.2
xdotool mousemove 117 "$y" mousedown 3
for px in $(seq 117 8 181); do xdotool mousemove "$px" "$y"; sleep 0.03; done
xdotool mouseup 3; sleep 0.3
shot editor-brush
same_square editor-empty 5 $((37 + bar)) editor-brush 5 $((37 + bar)) && fail "the brush painted nothing at (1, 1)"
same_square editor-empty 133 $((37 + bar)) editor-brush 133 $((37 + bar)) || fail "the right button did not erase (5, 1)"

# Pick yellow from the palette's strip: a click opens it, one at x = 100 on it picks.
xdotool mousemove 350 24 click 1; sleep 0.4
shot palette-strip-open
xdotool mousemove $((338 + 100)) 24 click 1; sleep 0.3
# The fill tool, then a click on an empty cell of row 5: the whole empty region turns yellow.
xdotool mousemove 443 59 click 1; sleep 0.2
read -r x y <<<"$(at 165 165)"; xdotool mousemove "$x" "$y" click 1; sleep 0.4
shot editor-fill
same_square editor-empty 5 $((148 + bar)) editor-fill 5 $((148 + bar)) && fail "the fill left (1, 5) empty"
# Take the fill back and put it back again.
focus_main
xdotool key ctrl+z; sleep 0.4
shot editor-undo
same_square editor-brush 5 $((148 + bar)) editor-undo 5 $((148 + bar)) || fail "Ctrl+Z did not take the fill back"
xdotool key ctrl+y; sleep 0.4
shot editor-redo
same_square editor-fill 5 $((148 + bar)) editor-redo 5 $((148 + bar)) || fail "Ctrl+Y did not put the fill back"
xdotool key ctrl+z; sleep 0.4
# A line with the line tool in the erased gap of row 1, yellow: two presses.
xdotool mousemove 350 59 click 1; sleep 0.2
read -r x y <<<"$(at 117 53)"; xdotool mousemove "$x" "$y" click 1; sleep 0.3
shot editor-line-start
read -r x y <<<"$(at 181 53)"; xdotool mousemove "$x" "$y" click 1; sleep 0.3
shot editor-line
same_square editor-brush 133 $((37 + bar)) editor-line 133 $((37 + bar)) && fail "the line did not paint (5, 1)"

# The menu opened, for a look.
xdotool mousemove 40 8 click 1; sleep 0.5
shot editor-menu
xdotool key Escape; sleep 0.3
focus_main

# "Сохранить карту": the question, then the save dialog; the name is typed without its extension.
xdotool key shift+F2; sleep 0.8
shot save-question
xdotool key Return; sleep 1
shot save-dialog
xdotool type --delay 40 e2emap; sleep 0.2; xdotool key Return; sleep 1
[ -f e2emap.tsl ] || fail "the map was not saved as e2emap.tsl"
[ "$(stat -c %s e2emap.tsl)" = 7200 ] || fail "e2emap.tsl is not 150 records"

# Leave the editor: saved, so nothing is asked, and the main menu comes back.
focus_main
xdotool key F10; sleep 0.8
xdotool getwindowname "$wid" | grep -q '^Orvanta$' || fail "F10 did not leave the editor"
shot main-menu-after-editor

# "Новая игра", "Из файла", and the saved map by name.
xdotool mousemove 165 127; sleep 0.3; xdotool click 1; sleep 0.6
xdotool mousemove 165 191; sleep 0.3; xdotool click 1; sleep 1
xdotool type --delay 40 e2emap.tsl; sleep 0.2; xdotool key Return; sleep 1
focus_main
shot play-of-saved-map
for cell in "5 37" "37 37" "101 37" "133 37" "293 37"; do
  read -r cx cy <<<"$cell"
  same_square editor-line "$cx" $((cy + bar)) play-of-saved-map "$cx" "$cy" ||
    fail "the play does not show the saved ball at ($cx, $cy)"
done

xdotool key Escape; sleep 0.4; xdotool key Escape
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "Esc twice did not end the program"
wait "$game"; status=$?
game=""
[ "$status" -eq 0 ] || fail "the game exited with status $status"
echo "editor check passed: screenshots in $shots"
