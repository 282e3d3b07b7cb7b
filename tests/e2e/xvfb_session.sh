# Sourced by the real-window scripts: a private X server on a display it picks itself, the game's
# process, and their cleanup on exit.
#   start_xvfb               starts the server and sets DISPLAY
#   wait_window <pattern>    prints the id of the first window whose name matches, or fails after 10 s
#   fail <text>              says what went wrong and exits 1
# A script sets game to the game's process id and adds its own cleanup to cleanup_extra.
xvfb=""
game=""
cleanup_extra=""
cleanup() {
  [ -n "$game" ] && { kill "$game" 2>/dev/null; wait "$game" 2>/dev/null; }
  # A server still shutting down would take its display's socket with it from under the next one.
  [ -n "$xvfb" ] && { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; }
  [ -n "$cleanup_extra" ] && eval "$cleanup_extra"
  return 0
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }

start_xvfb() {
  local numbers
  numbers=$(mktemp)
  # Other servers may be running: Xvfb picks a free display and tells its number.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$numbers" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$numbers")"
  rm -f "$numbers"
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && return 0; sleep 0.1; done
  fail "the X server did not start"
}

wait_window() {
  local w
  for _ in $(seq 100); do
    w=$(xdotool search --name "$1" 2>/dev/null | head -n1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
