#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# The whole program's CPU time (all threads) in 15 s windows with a menu in front, with a play in front
# at rest, with the same play under a player's keys (the gun turned by Left or Right twice every 0.25 s,
# Up fired every second) and with the editor in front and the cursor resting, and its peak resident
# memory through all of them, in real windows under Xvfb. The editor is measured in a second run of the program, entered from the
# main menu; "gun.bmp" is built by a start before, so both runs find it.
#   bench/process_load.sh [run folder ...]     (build/run without one)
# Each run folder is measured with the sound off and on, all of them at the same time, each on an X
# server of its own: on a shared machine they then all see the same load, and only the difference
# between them counts. OpenAL's wave output into a file stands in for a sound card.
# A run folder that holds bench/shell/bare_window as "orvanta" (and an empty "new.bmp") measures a
# window that does none of the game's work under the same keys: the least any window can cost here.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 0 ] && set -- "$here/build/run"
window=${WINDOW_SECONDS:-15}
results=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; rm -rf "$results"' EXIT

variant() {  # run folder, on|off, number
  local run=$1 sound=$2 n=$3
  local work game= xvfb
  work=$(mktemp -d)
  cp "$run/orvanta" "$run/new.bmp" "$work/"
  cp -r "$run/sounds" "$work/" 2>/dev/null
  export XDG_CONFIG_HOME=$work/config
  printf '[general]\ndrivers=wave\n[wave]\nfile=%s/out.wav\n' "$work" >"$work/alsoft.ini"
  export ALSOFT_CONF=$work/alsoft.ini
  mkdir -p "$XDG_CONFIG_HOME/orvanta"
  [ "$sound" = off ] && printf '[sound]\non=false\n' >"$XDG_CONFIG_HOME/orvanta/orvanta.conf"
  export DISPLAY=":$((100 + ($$ + 7 * n) % 400))"
  Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $game $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
  # The program gives up at once on a server that does not answer yet.
  for _ in $(seq 300); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  cd "$work"

  start_game() {
    local id=
    QT_QPA_PLATFORM=xcb ./orvanta 2>/dev/null &
    game=$!
    # On a busy machine the window may take a while to come; it takes the focus once it is shown.
    for _ in $(seq 600); do
      id=$(xdotool search --onlyvisible --name '^Orvanta$' 2>/dev/null | head -n1)
      [ -n "$id" ] && break
      sleep 0.1
    done
    sleep 0.5
    xdotool windowfocus --sync "$id" 2>/dev/null
    sleep 2
  }
  stop_game() {
    awk '/VmHWM/ {print $2}' /proc/$game/status
    kill $game; wait $game 2>/dev/null
  }
  # Every variant waits here for all the others, so that their windows of measure coincide.
  barrier() {
    touch "$results/$1-$n"
    while [ "$(ls "$results" | grep -c "^$1-")" -lt "$count" ]; do sleep 0.1; done
  }
  click() { xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; }
  # The process's own count, which keeps the time of its threads that ended: the sound output's mixer
  # comes and goes with the effects. In clock ticks, 10 ms, a thousandth of a window.
  cpu_ms() { awk -v hz="$(getconf CLK_TCK)" '{print int(($14 + $15) * 1000 / hz)}' /proc/$game/stat; }
  measure() {
    local a b
    a=$(cpu_ms); sleep "$window"; b=$(cpu_ms)
    awk -v ms=$((b - a)) -v s="$window" 'BEGIN {printf "%.2f %%", ms / s / 10}'
  }
  # A player at work: every 0.25 s two turns of the gun the same way, every second a shot. The turns
  # swing the gun 30 degrees either way and back in three seconds, so that the shots go three ways
  # and the play lasts.
  play_keys() {
    local turns=(Left Left Left Right Right Right Right Right Right Left Left Left) i=0
    while :; do
      [ $((i % 4)) -eq 0 ] && xdotool key Up
      sleep 0.25
      xdotool key "${turns[i % 12]}" "${turns[i % 12]}"
      i=$((i + 1))
    done
  }
  measure_active() {
    local keys result
    play_keys &
    keys=$!
    sleep 1
    result=$(measure)
    kill $keys; wait $keys 2>/dev/null
    echo "$result"
  }

  start_game
  # A busy machine may take long over the frames: the measures wait for them.
  for _ in $(seq 1800); do [ -f gun.bmp ] && break; sleep 0.1; done
  sleep 0.5
  kill $game; wait $game 2>/dev/null
  [ -f gun.bmp ] || echo "$run sound $sound: gun.bmp was not built" >&2

  barrier first
  start_game
  xdotool mousemove 165 137; sleep 1
  local menu play active editor peak1 peak2
  menu=$(measure)
  click; sleep 0.5   # "Новая игра"
  click; sleep 1     # "Случайная карта"
  play=$(measure)
  active=$(measure_active)
  peak1=$(stop_game)

  barrier second
  start_game
  xdotool mousemove 165 191; sleep 1
  click; sleep 1     # "Редактор карт"
  xdotool search --name '^Редактор карт \[' >/dev/null || echo "$run sound $sound: the editor did not open" >&2
  editor=$(measure)
  peak2=$(stop_game)
  local peak=$((peak1 > peak2 ? peak1 : peak2))
  printf '| %s, sound %s | %s | %s | %s | %s | %s MB |\n' "$run" "$sound" "$menu" "$play" "$active" "$editor" \
    "$(awk -v kb=$peak 'BEGIN {printf "%.1f", kb / 1024}')" >"$results/line-$n"
}

count=$(($# * 2))
n=0
for run in "$@"; do
  run=$(cd "$run" && pwd)
  for sound in off on; do
    variant "$run" "$sound" $n &
    pids+=($!)
    n=$((n + 1))
  done
done
wait "${pids[@]}"
echo "| share of one core | menu | play at rest | active play | editor at rest | peak RSS |"
echo "|---|---|---|---|---|---|"
cat "$results"/line-* 2>/dev/null
