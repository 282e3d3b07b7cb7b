#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# The game's real sound output: OpenAL writes it into a wave file instead of a
# sound card. Under Xvfb one shot is fired with the sound on and one after M
# has turned it off; the launch sound must be in the recording exactly once.
# Before that, a start without a sound device must stay quiet on stderr, and a
# start with the sound off must not load OpenAL or the audio libraries until M.
#   sound_check.sh <orvanta binary> <run folder> <find_sound binary>
set -uo pipefail
bin=$1; assets=$2; finder=$3

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

. "$(dirname "$0")/xvfb_session.sh"
start_game_folder "$bin" "$assets" ""
cp -r "$assets"/sounds .
recorder=""
cleanup_extra='[ -n "$recorder" ] && kill "$recorder" 2>/dev/null; rm -rf "$work"'

cat >"$work/alsoft.ini" <<INI
[general]
drivers=wave
frequency=44100
channels=stereo
sample-type=int16
[wave]
file=$work/pipe.wav
INI
export ALSOFT_CONF=$work/alsoft.ini
# The output rests between effects, and at every rest OpenAL's wave writer goes back into its header,
# so that the next stretch of sound overwrites the last. Into a pipe it writes straight on: the
# recording keeps every stretch, in the order they sounded. Each start of the output needs a reader.
record() {
  rm -f "$work/out.wav" "$work/pipe.wav"
  mkfifo "$work/pipe.wav"
  cat "$work/pipe.wav" >"$work/out.wav" &
  recorder=$!
}
# The recording is whole once the output is closed; a reader that never saw a writer is let go.
recorded() {
  for _ in $(seq 50); do kill -0 "$recorder" 2>/dev/null || break; sleep 0.1; done
  kill "$recorder" 2>/dev/null; wait "$recorder" 2>/dev/null; recorder=""
}
# A settings folder of its own: the sound starts on, whatever the user chose.
export XDG_CONFIG_HOME=$work/config
record
"$finder" --probe || { kill "$recorder" 2>/dev/null; echo "OpenAL has no wave output: skipped"; exit 77; }
recorded
rm -f "$work/out.wav"

# Without a sound device the game starts as ever and has nothing to say about it.
printf '[general]\ndrivers=alsa\n[alsa]\ndevice=no-such-card\n' >"$work/no-device.ini"
game_log=$work/stderr.txt ALSOFT_CONF=$work/no-device.ini start_game
sleep 0.5
kill "$game"; wait "$game" 2>/dev/null
game=""
grep -E "ALSA|AL lib" "$work/stderr.txt" && fail "the missing sound device was reported"

audio_libraries() { grep -oE 'lib(openal|asound|sndio)[^/ ]*$' "/proc/$game/maps" | sort -u; }

# With the sound off from the start nothing of OpenAL is mapped; M loads it.
mkdir -p "$work/config-off/orvanta"
printf '[sound]\non=false\n' >"$work/config-off/orvanta/orvanta.conf"
record
XDG_CONFIG_HOME=$work/config-off start_game
xdotool windowfocus --sync "$wid"
sleep 0.5
loaded=$(audio_libraries)
[ -z "$loaded" ] || fail "the sound is off, yet these are loaded: $loaded"
xdotool key m
for _ in $(seq 50); do audio_libraries | grep -q libopenal && break; sleep 0.1; done
audio_libraries | grep -q libopenal || fail "M did not load OpenAL"
kill "$game"; wait "$game" 2>/dev/null
game=""
recorded

record
start_game
xdotool windowfocus --sync "$wid"
for _ in $(seq 300); do [ -f gun.bmp ] && break; sleep 0.1; done
sleep 0.5

click() {
  xdotool mousemove "$1" "$2"; sleep 0.2
  xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.4
}
audio_libraries | grep -q libopenal || fail "the sound is on, yet OpenAL is not loaded"
sleep 2.5                          # the output rests once silent; the clicks wake it
click 165 137                      # "Новая игра"
click 165 137                      # "Случайная карта"
sleep 0.5
xdotool key Up; sleep 1.5          # heard
xdotool key m; sleep 0.3
xdotool key Up; sleep 1.5          # not heard
xdotool key Escape; sleep 0.3
xdotool key Escape                 # the pause menu's Esc ends the program
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "the game did not end"
wait "$game"; status=$?
game=""
[ "$status" -eq 0 ] || fail "the game exited with status $status"
recorded

[ -s "$work/out.wav" ] || fail "nothing was written to the wave output"
result=$("$finder" "$work/out.wav" "$assets/sounds/launch.wav")
echo "$result"
echo "$result" | grep -q "^found 1 time(s)$" || fail "the launch sound should be heard exactly once"
grep -rqs "on=false" "$work/config/orvanta" || fail "M was not remembered"
echo "sound check passed"
