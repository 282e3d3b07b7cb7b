#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# Leaving the program from the map editor in a real X window under Xvfb, driven with xdotool: the second
# Esc, the window's close button (a WM_DELETE_WINDOW message) and "Выход" each ask about the unsaved map,
# and once answered the program is gone within a second with status 0, its palette with it. A press on a
# question's button paints nothing on the field under it.
#   editor_close_check.sh <orvanta binary> <run folder with pictures> <folder for screenshots>
#                         <close_window helper> [openbox]
# With "openbox" the checks run under that window manager, started on the same display.
set -uo pipefail
bin=$1; assets=$2; shots=$3; close_window=$4; wm=${5:-}

for tool in Xvfb xdotool import compare convert; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
[ -z "$wm" ] || command -v "$wm" >/dev/null || { echo "no $wm: skipped"; exit 77; }

. "$(dirname "$0")/xvfb_session.sh"
start_game_folder "$bin" "$assets" "$shots"
# The player's data folder (where the recovery copy lives) is the check's own: a copy left there by
# another game on this machine would ask its question in the middle of the check.
manager=""
cleanup_extra='[ -n "$manager" ] && { kill "$manager" 2>/dev/null; wait "$manager" 2>/dev/null; }; rm -rf "$work"'
if [ -n "$wm" ]; then
  "$wm" >/dev/null 2>&1 &
  manager=$!
  # The manager is up once it has claimed the screen.
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
fi

# Whether a part of one screenshot equals the same part of another.
same_area() { # shot1 shot2 geometry
  [ "$(compare -metric AE -extract "$3" "$shots/$1.png" "$shots/$2.png" null: 2>&1 | cut -d' ' -f1)" = "0" ]
}

# The window's client area on the screen: x, y, width and height.
client() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2}
                                    /Height:/{h=$2} END{print x, y, w, h}'; }

# Starts the game and enters the editor; sets wid, px and py (the picture's corner on the screen).
start_editor() {
  launch_game
  sleep 0.5
  read -r px py _ _ <<<"$(client "$wid")"
  # "Редактор карт", the second element of the main menu.
  xdotool mousemove $((px + 165)) $((py + 191)); sleep 0.4; xdotool click 1; sleep 1
  xdotool getwindowname "$wid" | grep -q '^Редактор карт' || fail "the editor did not open"
  wait_window '^Редактор уровней$' >/dev/null || fail "no palette window"
  local h
  read -r px py _ h <<<"$(client "$wid")"
  py=$((py + h - 630))  # below the menu bar
}

paint_two() {
  xdotool mousemove $((px + 21)) $((py + 53)) click 1; sleep 0.2
  xdotool mousemove $((px + 53)) $((py + 53)) click 1; sleep 0.3
}


question() { wait_window "^$1\$" || fail "no question \"$1\" $2"; }

# The program is gone within a second of the last answer, with status 0, and no window of it is left.
ends_whole() { # what
  ends_at_once "$1"
  xdotool search --onlyvisible --name '^Редактор уровней$' >/dev/null 2>&1 && fail "the palette outlived the program ($1)"
  return 0
}

still_editing() { # what
  sleep 0.5
  kill -0 "$game" 2>/dev/null || fail "the program ended after $1"
  xdotool getwindowname "$wid" | grep -q '^Редактор карт' || fail "the editor was left after $1"
  xdotool search --onlyvisible --name '^Редактор уровней$' >/dev/null || fail "the palette went after $1"
}

# 1. Esc twice: the question, Esc on it is Cancel; then Yes saves and the program ends.
start_editor
paint_two
shot painted
focus_main
xdotool key Escape; sleep 0.3; xdotool key Escape
box=$(question "Предупреждение" "after Esc twice")
sleep 0.5
shot esc-question
xdotool key Escape
still_editing "Cancel"
focus_main
xdotool key Escape
question "Предупреждение" "after Esc once more" >/dev/null
sleep 0.5
xdotool key Return; sleep 1
shot esc-save-dialog
xdotool type --delay 40 esc-map; sleep 0.2; xdotool key Return
ends_whole "Esc twice and Yes"
[ "$(stat -c %s esc-map.tsl 2>/dev/null)" = 7200 ] || fail "Yes did not save the map before the end"

# 2. The close button: the same question; Cancel keeps all, Yes saves and ends.
start_editor
paint_two
"$close_window" "$wid" || fail "could not ask the window to close"
question "Предупреждение" "after the close button" >/dev/null
sleep 0.5
shot close-question
xdotool key Escape
still_editing "Cancel on the close button's question"
"$close_window" "$wid"
question "Предупреждение" "after the close button again" >/dev/null
sleep 0.5
xdotool key Return; sleep 1
xdotool type --delay 40 close-map; sleep 0.2; xdotool key Return
ends_whole "the close button and Yes"
[ "$(stat -c %s close-map.tsl 2>/dev/null)" = 7200 ] || fail "Yes did not save the map before the end"

# 3. A press on the "Нет" of Shift+F4's question, held a moment over the field: the field is emptied and
#    nothing is painted under the button. Then "Выход" from the editor's menu, answered No (Esc on a
#    Yes/No question).
start_editor
shot editor-empty
paint_two
focus_main
xdotool key shift+F4
box=$(question "Предупреждение" "after Shift+F4")
sleep 0.5
read -r bx by bw bh <<<"$(client "$box")"
nx=$((bx + bw - 51)); ny=$((by + bh - 24))  # the middle of "Нет", the last of the two buttons
shot new-field-question
xdotool mousemove "$nx" "$ny"; sleep 0.3; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.8
shot new-field-after-no
same_area editor-empty new-field-after-no "60x40+$((nx - 30))+$((ny - 20))" ||
  fail "the press on the question's button painted on the field"
same_area editor-empty new-field-after-no "100x40+$px+$((py + 37))" || fail "Нет did not empty the field"
paint_two
focus_main
xdotool mousemove $((px + 40)) $((py - 10)) click 1; sleep 0.5
xdotool key Up; sleep 0.2
shot exit-item
xdotool key Return
question "Предупреждение" "after Выход" >/dev/null
sleep 0.5
xdotool key Escape
ends_whole "Выход and No"

echo "editor close check passed${wm:+ under $wm}: screenshots in $shots"
