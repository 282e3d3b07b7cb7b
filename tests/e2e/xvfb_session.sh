# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# Sourced by the real-window scripts: a private X server on a free display, the game's process, and
# their cleanup on exit.
#   start_xvfb [WxH]         starts the server (1024x768 unless told) and sets DISPLAY
#   start_weston NAME [WxH] [options]
#                            starts weston nested in that server, with a runtime folder and a socket
#                            of its own (WAYLAND_DISPLAY, XDG_RUNTIME_DIR), and waits for its socket;
#                            its log is $weston_dir/log
#   wait_window <pattern>    prints the id of the first mapped window whose name matches, or fails after 10 s
#   fail <text>              says what went wrong and exits 1
#   start_game_folder <bin> <assets> <shots or ""> [WxH]
#                            starts the server and works in a scratch folder (work) holding the game and
#                            new.bmp, with a data folder of its own; shot <name> and same_square compare
#                            screenshots taken there
#   run_game [args]          starts the game there (game is its process id)
#   start_game [args]        the same, and waits for its window on the X server (wid)
#   launch_game [args]       the same, then brings the window forward (focus_main) and waits for the gun frames
#   ends_at_once <what>      the game is gone within a second, with status 0
# Variables set before these calls (VAR=value launch_game) reach the game; game_launcher, when
# set, is a command that runs the game's command line given after it (env with other variables, a mount
# namespace); game_log, when set, takes the game's output.
# The scripts add their own cleanup to cleanup_extra.
xvfb=""
game=""
weston=""
weston_dir=""
cleanup_extra=""
game_launcher=()
game_log=""
# The game speaks the system's language; these checks read its texts as written, whatever the machine's
# locale. A check of another language sets LANG (or --lang) for its own start.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8
cleanup() {
  [ -n "$game" ] && { kill "$game" 2>/dev/null; wait "$game" 2>/dev/null; }
  [ -n "$weston" ] && { kill "$weston" 2>/dev/null; wait "$weston" 2>/dev/null; }
  [ -n "$weston_dir" ] && rm -rf "$weston_dir"
  # A server still shutting down would take its display's socket with it from under the next one.
  [ -n "$xvfb" ] && { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; }
  [ -n "$cleanup_extra" ] && eval "$cleanup_extra"
  return 0
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }

start_xvfb() {
  local size=${1:-1024x768}
  # A display of its own, away from any other server and from the one the script before used: a server
  # that is still going away would take its socket with it from under the next one on the same number.
  # Two scripts may pick the same free number at once; the one whose server then dies tries the next.
  local n=$((100 + $$ % 400)) try
  for try in $(seq 20); do
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=":$n"
    for _ in $(seq 100); do
      kill -0 "$xvfb" 2>/dev/null || break
      xdotool getmouselocation >/dev/null 2>&1 && kill -0 "$xvfb" 2>/dev/null && return 0
      sleep 0.1
    done
    kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null
    xvfb=""
    n=$((n + 1))
  done
  fail "the X server did not start"
}

wait_window() {
  local w
  for _ in $(seq 100); do
    # Mapped windows only: one found by its name before it is mapped cannot take the focus yet.
    # xdotool matches names without regard to case, and Qt keeps a hidden window named after the
    # program in lower case ("orvanta"): the match is made again here, case and all.
    for w in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
      [[ "$(xdotool getwindowname "$w" 2>/dev/null)" =~ $1 ]] && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

start_game_folder() {
  work=$(mktemp -d)
  # A check that keeps no screenshots passes "" and has them in the scratch folder.
  shots=${3:-$work/shots}
  mkdir -p "$shots"
  cleanup_extra='rm -rf "$work"'
  start_xvfb "${4:-1024x768}"
  cp "$1" "$work/orvanta"
  cp "$2"/new.bmp "$work/"
  cd "$work" || fail "no scratch folder"
  # The player's data folder (where a recovery copy would be) is the check's own, never the real one.
  export XDG_DATA_HOME="$work/data"
}

shot() { import -window root -depth 8 "$shots/$1.png"; }

# Starts the game in the scratch folder; sets game.
run_game() {
  if [ -n "$game_log" ]; then
    QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 "${game_launcher[@]}" ./orvanta "$@" >"$game_log" 2>&1 &
  else
    QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 "${game_launcher[@]}" ./orvanta "$@" &
  fi
  game=$!
}

# Starts the game and waits for its window on the X server; sets game and wid.
start_game() {
  run_game "$@"
  wid=$(wait_window '^Orvanta$') || fail "no window named Orvanta"
}

# Brings the game's window forward; a script may define its own.
focus_main() { xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"; sleep 0.3; }

# Starts the game, brings its window forward and waits for its gun frames.
launch_game() {
  start_game "$@"
  sleep 0.5
  focus_main
  for _ in $(seq 300); do [ -f gun.bmp ] && break; sleep 0.1; done
}

# The program is gone within a second of what ended it, with status 0.
ends_at_once() { # what
  for _ in $(seq 10); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && { shot "hang-$1"; fail "the program still runs a second after $1"; }
  wait "$game"; local status=$?
  game=""
  [ "$status" -eq 0 ] || fail "the game exited with status $status after $1"
  return 0
}

# Whether the middle of a cell's 32 x 32 picture in one screenshot equals that in another. The edges are
# left out: the pictures of neighbouring rows overlap there.
same_square() { # shot1 x1 y1 shot2 x2 y2
  convert "$shots/$1.png" -crop "20x20+$(($2 + 6))+$(($3 + 4))" +repage "$work/a.png"
  convert "$shots/$4.png" -crop "20x20+$(($5 + 6))+$(($6 + 4))" +repage "$work/b.png"
  [ "$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 | cut -d' ' -f1)" = "0" ]
}

# weston on the X server, in a window of the server's whole size, its own runtime folder and socket name,
# so that checks running side by side never meet. No panel, no animation and no idle blanking: the
# screenshots show only the clients' windows on a plain background.
start_weston() { # name [WxH] [more weston options]
  local size=${2:-1280x1024}
  weston_dir=$(mktemp -d)
  chmod 700 "$weston_dir"
  cat >"$weston_dir/weston.ini" <<INI
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff205080
animation=none
startup-animation=none
close-animation=none
focus-animation=none
INI
  export XDG_RUNTIME_DIR="$weston_dir"
  export WAYLAND_DISPLAY="$1-$$"
  weston --backend=x11-backend.so --use-pixman --width="${size%x*}" --height="${size#*x}" \
    --socket="$WAYLAND_DISPLAY" --idle-time=0 --config="$weston_dir/weston.ini" "${@:3}" >"$weston_dir/log" 2>&1 &
  weston=$!
  for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && { sleep 0.5; return 0; }
    kill -0 "$weston" 2>/dev/null || break
    sleep 0.1
  done
  cat "$weston_dir/log"
  fail "weston did not start"
}
