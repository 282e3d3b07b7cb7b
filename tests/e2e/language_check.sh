#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# The game in a real X window under one locale setting, as a player of that language sees it: the main
# menu, the game-type menu, a play, the pause menu, the editor with its palette and its menu open, the
# question about the unsaved map and Qt's save dialog. The window names say which language it speaks;
# the screenshots are there to look at.
#   language_check.sh <orvanta binary> <run folder with pictures> <folder for screenshots> <LANG> <ru|en>
set -uo pipefail
bin=$1; assets=$2; shots=$3; locale=$4; language=$5

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

. "$(dirname "$0")/xvfb_session.sh"
start_game_folder "$bin" "$assets" "$shots"

if [ "$language" = en ]; then
  editor='Map editor \[\*noname\*\]'; palette='Level editor'; warning='Warning'
else
  editor='Редактор карт \[\*noname\*\]'; palette='Редактор уровней'; warning='Предупреждение'
fi

# The id of the first visible window of exactly this name, within 10 s. Names are compared as xdotool
# prints them: its own search misses non-ASCII names of a program whose locale the machine lacks.
named() {
  local w
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
      [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

focus_main() { xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"; sleep 0.3; }
click() { xdotool mousemove "$1" "$2"; sleep 0.3; xdotool click 1; sleep 0.8; }

# Only the game runs in the locale: the tools here read the window names as they are.
LANG=$locale launch_game
sleep 0.5
shot main-menu
click 165 127  # the first element: a new game
shot game-type-menu
click 165 127  # a random map
sleep 1
shot play
xdotool key Escape; sleep 0.6
shot pause-menu
xdotool getwindowname "$wid" | grep -q '^Orvanta$' || fail "the play's window is not named Orvanta"

# The third element of the pause menu opens the editor.
click 165 255
xdotool getwindowname "$wid" | grep -Eq "^$editor\$" || fail "the editor's caption is $(xdotool getwindowname "$wid")"
named "$palette" >/dev/null || fail "no palette named $palette"
bar=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: 330x\([0-9]*\).*/\1/p')
bar=$((bar - 630))
# Two balls, so that the map is unsaved.
xdotool mousemove 21 $((53 + bar)) click 1; sleep 0.2
xdotool mousemove 53 $((53 + bar)) click 1; sleep 0.3
xdotool mousemove 350 59; sleep 1.5  # a palette button's hint
shot editor-palette
focus_main
xdotool mousemove 40 8 click 1; sleep 0.6
shot editor-menu
xdotool key Escape; sleep 0.3
xdotool mousemove 40 8 click 1; sleep 0.4
xdotool key Right; sleep 0.5
shot editor-help-menu
xdotool key Escape; sleep 0.3; xdotool key Escape; sleep 0.3
focus_main
# The rules, the about window and the map check, each closed again with Esc.
xdotool key F1; sleep 1
shot rules
xdotool key Escape; sleep 0.5
focus_main
xdotool key F6; sleep 1
shot about
xdotool key Escape; sleep 0.5
focus_main
xdotool key F8; sleep 2
shot map-check
focus_main

# Esc asks about the unsaved map (the play behind the editor was paused, so once is enough: a second Esc
# would be the question's Cancel); Yes opens Qt's save dialog, and the saved map ends the program.
xdotool key Escape
named "$warning" >/dev/null || fail "no question named $warning"
sleep 0.5
shot question
xdotool key Return; sleep 1.2
shot save-dialog
xdotool type --delay 40 language-map; sleep 0.2; xdotool key Return
ends_at_once "the save at the question"
[ "$(stat -c %s language-map.tsl 2>/dev/null)" = 7200 ] || fail "the map was not saved"
echo "language check ($locale) passed: screenshots in $shots"
