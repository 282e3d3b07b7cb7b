#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# The editor's recovery copy in a real X window under Xvfb: paint two balls, wait a second (a link
# planted at the copy meanwhile is replaced, not written through), kill the program with SIGKILL;
# start it again and choose "Выход": the copy, not yet offered, stays. Start again and enter the
# editor: the question names the map; Escape puts it off (the menu stays and so does the copy);
# asked again, Yes brings the two balls back under the same caption. "Нет" on leaving and a normal
# end leave no copy.
#   recovery_check.sh <orvanta binary> <run folder with pictures> <folder for screenshots>
set -uo pipefail
bin=$1; assets=$2; shots=$3

for tool in Xvfb xdotool import compare convert; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

. "$(dirname "$0")/xvfb_session.sh"
start_game_folder "$bin" "$assets" "$shots"

# The copy, in the check's own data folder.
copy="$XDG_DATA_HOME/orvanta/recovery/map.orvr"
open_game() {
  launch_game
  sleep 0.5
}
# A click on "Редактор карт", then a wait, with a generous bound, for the editor or its question.
enter_editor() {
  xdotool mousemove 165 191; sleep 0.4; xdotool click 1
  for _ in $(seq 150); do
    [[ "$(xdotool getwindowname "$wid")" == 'Редактор карт'* ]] && break
    xdotool search --onlyvisible --name '^Предупреждение$' >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 0.5
}

open_game
enter_editor
caption=$(xdotool getwindowname "$wid")
[ "$caption" = 'Редактор карт [*noname*]' ] || fail "no editor caption: $caption"
bar=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: 330x\([0-9]*\).*/\1/p')
bar=$((bar - 630))
shot recovery-empty
# Two balls with the brush: (1, 1) and (3, 4).
xdotool mousemove 21 $((53 + bar)) click 1; sleep 0.3
xdotool mousemove 101 $((136 + bar)) click 1; sleep 0.3
shot recovery-painted
same_square recovery-empty 5 $((37 + bar)) recovery-painted 5 $((37 + bar)) && fail "the brush painted nothing at (1, 1)"
same_square recovery-empty 85 $((120 + bar)) recovery-painted 85 $((120 + bar)) && fail "the brush painted nothing at (3, 4)"
sleep 1
[ -f "$copy" ] || fail "no recovery copy a second after painting"
# A link planted at the copy during the run is replaced by the next copy, never written through.
thesis="$XDG_DATA_HOME/thesis.txt"
echo "a thesis of years" >"$thesis"
ln -sf "$thesis" "$copy"
xdotool mousemove 261 $((53 + bar)) click 1; sleep 0.3
xdotool key ctrl+z; sleep 1
[ "$(cat "$thesis")" = "a thesis of years" ] || fail "the copy was written through a link"
[ -L "$copy" ] && fail "the link planted at the copy is still there"
[ -f "$copy" ] || fail "no copy after the link was planted"
kill -9 "$game"; wait "$game" 2>/dev/null; game=""
xdotool search --name '^Редактор' >/dev/null 2>&1 && fail "the killed program's windows are still there"

# "Выход" without entering the editor: nobody was asked about the copy, so it stays.
open_game
[ -f "$copy" ] || fail "the copy did not survive the start"
before=$(md5sum <"$copy")
xdotool mousemove 165 447; sleep 0.4; xdotool click 1
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "\"Выход\" did not end the program"
wait "$game"; status=$?
game=""
[ "$status" -eq 0 ] || fail "the game exited with status $status"
[ -f "$copy" ] || fail "\"Выход\" before the question deleted the copy"
[ "$(md5sum <"$copy")" = "$before" ] || fail "\"Выход\" before the question changed the copy"

# Escape on the question puts it off: the menu stays in front and the copy stays.
open_game
enter_editor
question=$(wait_window '^Предупреждение$') || fail "no question on entering the editor"
sleep 0.5
shot recovery-question
xdotool windowfocus --sync "$question"; sleep 0.2
xdotool key Escape; sleep 0.8
shot recovery-put-off
caption=$(xdotool getwindowname "$wid")
[ "$caption" = 'Orvanta' ] || fail "the caption after Escape on the question is $caption"
[ -f "$copy" ] || fail "Escape on the question deleted the copy"
[ "$(md5sum <"$copy")" = "$before" ] || fail "Escape on the question changed the copy"
enter_editor
question=$(wait_window '^Предупреждение$') || fail "no question on entering the editor again"
sleep 0.5
xdotool windowfocus --sync "$question"; sleep 0.2
xdotool key Return; sleep 0.8
shot recovery-restored
caption=$(xdotool getwindowname "$wid")
[ "$caption" = 'Редактор карт [*noname*]' ] || fail "the caption after Yes is $caption"
for cell in "5 37" "85 120" "37 37" "133 200"; do
  read -r cx cy <<<"$cell"
  same_square recovery-painted "$cx" $((cy + bar)) recovery-restored "$cx" $((cy + bar)) ||
    fail "the restored field differs at ($cx, $cy)"
done

# Unsaved, so leaving asks; "Нет" gives the map up and its copy goes.
xdotool windowfocus --sync "$wid"; sleep 0.3
xdotool key F10; sleep 0.8
asked=$(wait_window '^Предупреждение$') || fail "leaving the restored map did not ask to save it"
shot recovery-leave-question
xdotool windowfocus --sync "$asked"; sleep 0.2
xdotool key Escape; sleep 0.8
xdotool getwindowname "$wid" | grep -q '^Orvanta$' || fail "F10 did not leave the editor"
for _ in $(seq 20); do [ -f "$copy" ] || break; sleep 0.1; done
[ -f "$copy" ] && fail "the copy stayed after the player's No"

# Paint again, leave with a save dialog cancelled (the map is not given up, so its copy stays), and
# end normally with "Выход" of the main menu: no copy is left.
enter_editor
xdotool mousemove 21 $((53 + bar)) click 1; sleep 1.2
[ -f "$copy" ] || fail "no copy of the new map"
xdotool windowfocus --sync "$wid"; sleep 0.3
xdotool key F10; sleep 0.8
asked=$(wait_window '^Предупреждение$') || fail "leaving the new map did not ask to save it"
xdotool windowfocus --sync "$asked"; sleep 0.2
xdotool key Return; sleep 1
shot recovery-save-dialog
xdotool key Escape; sleep 0.8
xdotool getwindowname "$wid" | grep -q '^Orvanta$' || fail "leaving with a cancelled save dialog stayed in the editor"
[ -f "$copy" ] || fail "the copy went with a cancelled save dialog"
xdotool mousemove 165 447; sleep 0.4; xdotool click 1
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "\"Выход\" did not end the program"
wait "$game"; status=$?
game=""
[ "$status" -eq 0 ] || fail "the game exited with status $status"
[ -f "$copy" ] && fail "a normal end left the copy"
echo "recovery check passed: screenshots in $shots"
