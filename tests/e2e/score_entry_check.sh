#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# The keys that put a box away in a real X window under Xvfb, driven with xdotool like a player: a map
# painted and saved in the editor (Enter on the question), a tournament of it won with one shot, a name
# typed into the score panel with the pointer over "Чемпионы", and Enter: the name is kept and the
# element under the pointer does not run. Then Esc on the panel of a second win, and Enter held down on
# the champions' window and on a message box: the box goes and nothing comes back. "Выход" last, and
# the score file holds the one name.
#   score_entry_check.sh <orvanta binary> <run folder with pictures> <folder for screenshots>
set -uo pipefail
bin=$1; assets=$2; shots=$3

for tool in Xvfb xdotool import compare convert; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

. "$(dirname "$0")/xvfb_session.sh"
start_game_folder "$bin" "$assets" "$shots"

focus_main() { xdotool windowfocus --sync "$wid"; sleep 0.3; }
key() { xdotool key "$@"; sleep 0.4; }
caption() { xdotool getwindowname "$wid"; }
shown() { [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }
wait_caption() {
  for _ in $(seq 100); do [[ "$(caption)" =~ $1 ]] && return 0; sleep 0.1; done
  shot "no-caption"
  fail "the caption is \"$(caption)\", not /$1/ ($2)"
}
# Whether the window named by the pattern stays away for two seconds.
stays_away() {
  for _ in $(seq 20); do shown "$1" && return 1; sleep 0.1; done
  return 0
}
# The mean grey of the score panel's place in a screenshot, 0 to 255: the panel is light, the menu
# behind it dark.
panel_light() {
  convert "$shots/$1.png" -crop 233x97+48+266 +repage -colorspace Gray -resize 1x1\! -depth 8 txt:- |
    sed -n 's/.*gray(\([0-9]*\).*/\1/p'
}
# Takes screenshots under name until the panel is there (shown) or gone (hidden), up to 10 s.
wait_panel() { # shown|hidden name
  local level
  for _ in $(seq 50); do
    shot "$2"
    level=$(panel_light "$2")
    if [ "$1" = shown ]; then [ "${level:-0}" -gt 180 ] && return 0; else [ "${level:-255}" -lt 180 ] && return 0; fi
    sleep 0.2
  done
  fail "the score panel is not $1 ($2: grey ${level:-none})"
}
# Holds a key down for a second and a half, as a player who is slow to let go; the server repeats it.
hold() { xdotool keydown "$1"; sleep 1.5; xdotool keyup "$1"; sleep 0.5; }
# The menu elements' middles: "Новая игра" first, 64 pixels apart.
element() { echo 165 $((127 + 64 * $1)); }

launch_game
sleep 0.5
xset r rate 250 30 2>/dev/null
# 1. The editor: the brush along row 1 in red, then Shift+F2, Enter on the question, a name, Enter.
# By the keys, which do not depend on when the cursor's timer saw the pointer last: Down, Down, Enter.
focus_main
key Down; key Down; key Return
wait_caption '^Редактор карт \[\*noname\*\]$' "entering the editor"
height=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: 330x\([0-9]*\).*/\1/p')
bar=$((height - 630))
[ "$bar" -gt 0 ] || fail "no menu bar in the editor"
xdotool mousemove 21 $((53 + bar)) mousedown 1
for px in $(seq 21 8 309); do xdotool mousemove "$px" $((53 + bar)); sleep 0.03; done
xdotool mouseup 1; sleep 0.3
focus_main
key shift+F2
wait_window '^Предупреждение$' >/dev/null || fail "Shift+F2 asked nothing"
sleep 0.5
key Return
save=$(wait_window '^(Сохранить|Save)') || { shot no-save-dialog; fail "Enter on the question opened no save dialog"; }
xdotool windowfocus --sync "$save"; sleep 0.5
xdotool type --delay 40 won; sleep 0.2; key Return
for _ in $(seq 50); do [ "$(stat -c %s won.tsl 2>/dev/null)" = 7200 ] && break; sleep 0.1; done
[ "$(stat -c %s won.tsl 2>/dev/null)" = 7200 ] || { shot not-saved; fail "the map was not saved"; }
shown '^Предупреждение$' && fail "the question is still there"

# 2. F10 back to the main menu; Enter on "Новая игра", Down twice and Enter: the tournament of the one
#    map. One shot straight up wins it, and the panel comes up over the main menu.
focus_main
key F10
wait_caption '^Orvanta$' "F10"
# The pointer in the picture's middle column, below the elements: the play starts with the gun straight up.
xdotool mousemove 165 600; sleep 0.3
key Home; key Return; key Down; key Down; key Return
sleep 0.5
shot tournament
key Up
wait_panel shown panel
# The pointer over "Чемпионы", just above the panel: Enter, had it reached the menu, would open them.
xdotool mousemove $(element 2); sleep 0.5
xdotool type --delay 60 Tester; sleep 0.2
shot name-typed
key Return
wait_panel hidden after-enter
stays_away '^Лучшие результаты$' || { shot champions-opened; fail "Enter in the name box opened the champions"; }
kill -0 "$game" 2>/dev/null || fail "the game ended after Enter in the name box"
wait_caption '^Orvanta$' "Enter in the name box"

# 3. The tournament again, won again; Esc puts the panel away, saving nothing, and the window stays.
focus_main
key Home; key Return; key Down; key Down; key Return
sleep 0.5
key Up
wait_panel shown panel-again
xdotool mousemove $(element 2); sleep 0.5
key Escape
wait_panel hidden after-escape
stays_away '^Лучшие результаты$' || fail "Esc in the name box opened the champions"
kill -0 "$game" 2>/dev/null || fail "Esc in the name box ended the game"

# 4. A click on "Чемпионы" opens them; Enter held on their window closes it once, and its repeats do not
#    open it again under the pointer.
xdotool click 1
scores=$(wait_window '^Лучшие результаты$') || fail "a click on Чемпионы opened nothing"
xdotool windowfocus --sync "$scores"; sleep 0.3
hold Return
stays_away '^Лучшие результаты$' || { shot champions-again; fail "Enter held on the champions opened them again"; }
# The same with Esc.
xdotool click 1
scores=$(wait_window '^Лучшие результаты$') || fail "a second click on Чемпионы opened nothing"
xdotool windowfocus --sync "$scores"; sleep 0.3
hold Escape
stays_away '^Лучшие результаты$' || fail "Esc held on the champions opened them again"
kill -0 "$game" 2>/dev/null || fail "Esc held on the champions ended the game"

# 5. A message box: "Из файла" with a file that is no map; Enter held on the message closes it, and does
#    not run the element under the pointer ("Из файла" again, whose dialog would come back). The game-type
#    menu stays.
printf 'no map' >broken.tsl
focus_main
xdotool mousemove $(element 0); sleep 0.4; xdotool click 1; sleep 0.6
xdotool mousemove $(element 1); sleep 0.4; xdotool click 1
dialog=$(wait_window '^Открыть') || { shot no-open-dialog; fail "Из файла opened no dialog"; }
sleep 0.5
xdotool type --delay 40 broken.tsl; sleep 0.2; key Return
box=$(wait_window '^ ?Ошибка$') || { shot no-message; fail "the broken map gave no message"; }
shot message
xdotool windowfocus --sync "$box"; sleep 0.3
hold Return
stays_away '^ ?Ошибка$' || fail "the message did not go"
stays_away '^Открыть' || { shot open-again; fail "Enter held on the message opened the dialog again"; }
shot after-message
kill -0 "$game" 2>/dev/null || fail "Enter held on the message ended the game"
cmp -s "$shots/message.png" "$shots/after-message.png" && fail "the message is still shown"

# 6. "Вернуться" and "Выход": the score file holds the one name saved, Tester.
focus_main
wait_caption '^Orvanta$' "the message"
xdotool mousemove $(element 3); sleep 0.5; xdotool click 1; sleep 0.5
xdotool mousemove $(element 5); sleep 0.5
shot before-exit
xdotool click 1
ends_at_once "Выход"
[ "$(stat -c %s game.hs 2>/dev/null)" = 28 ] || fail "the score file does not hold one record"
[ "$(head -c 7 game.hs | tail -c 6)" = Tester ] || fail "the score file does not hold the name typed"
echo "score entry check passed: screenshots in $shots"
