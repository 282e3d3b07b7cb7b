#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# The game on the desktops players have: X without a window manager, openbox on a low screen, Wayland
# (weston nested in the X server, real input through it), full screen on a low screen and at scale 2.
# Each setup checks what applies to it: the menu without any input, menus by mouse, the aim by its
# outcome (a shot after the mouse moved right comes to rest right of the field's middle, and left after
# a move left), an editor cell painted by mouse and saved, the windows opened from the menus, the
# windows whole on the screen, the full screen; and that the program is gone after each way out.
#   desktop_check.sh <orvanta binary> <run folder with pictures> <folder for screenshots> <setup>
#   setup: x11 | x11-noshm | openbox-low | wayland | xwayland | full-low | full-scale2
# x11-noshm is X without shared memory between the game and the server, as a remote X server is.
set -uo pipefail
bin=$1; assets=$2; shots=$3; setup=$4

needed=(Xvfb xdotool import compare convert xprop python3)
case $setup in
  wayland | xwayland) needed+=(weston) ;;
  openbox-low | full-low | full-scale2) needed+=(openbox) ;;
esac
for tool in "${needed[@]}"; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
if [ "$setup" = wayland ] &&
  ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so /usr/lib/*/qt6/plugins/platforms/libqwayland*.so \
    >/dev/null 2>&1; then
  echo "no Qt Wayland platform: skipped"; exit 77
fi

. "$(dirname "$0")/xvfb_session.sh"
screen=1024x768
case $setup in
  openbox-low | full-low) screen=1024x600 ;;
  wayland | xwayland | full-scale2) screen=1280x1024 ;;
esac
start_game_folder "$bin" "$assets" "$shots" "$screen"
sw=${screen%x*}; sh=${screen#*x}
wm=""
case $setup in
  openbox-low | full-low | full-scale2)
    openbox >/dev/null 2>&1 &
    wm=$!
    cleanup_extra='kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; rm -rf "$work"'
    sleep 1 ;;
  wayland) start_weston orvanta-check ;;
  xwayland)
    command -v Xwayland >/dev/null || { echo "no Xwayland: skipped"; exit 77; }
    start_weston orvanta-check 1280x1024 --xwayland
    for _ in $(seq 50); do
      xdisplay=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$weston_dir/log" | head -1)
      [ -n "$xdisplay" ] && break
      sleep 0.1
    done
    [ -n "$xdisplay" ] || fail "weston started no XWayland" ;;
esac

# One ball in the top left corner: a play whose shots come to rest on the ceiling where they were aimed.
python3 - <<'PY'
records = bytearray(150 * 48)
records[32] = 1  # record 0: column 1, row 1 holds a ball
records[36] = 2  # of colour 2
open("aim.tsl", "wb").write(records)
PY

args=()
envs=(ASAN_OPTIONS=detect_leaks=0 QT_LOGGING_RULES=orvanta.pictures.info=true)
case $setup in
  wayland) envs+=(QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1) ;;
  xwayland) envs+=(QT_QPA_PLATFORM=xcb DISPLAY="$xdisplay") ;;
  x11-noshm) envs+=(QT_QPA_PLATFORM=xcb QT_XCB_NO_MITSHM=1) ;;
  *) envs+=(QT_QPA_PLATFORM=xcb) ;;
esac
case $setup in
  full-low) args=(-f) ;;
  full-scale2) args=(-f); envs+=(QT_SCALE_FACTOR=2) ;;
esac

# The pointer far in a corner, where it covers nothing the checks look at.
park() { xdotool mousemove $((sw - 1)) $((sh - 1)); sleep 0.3; }

game_launcher=(env "${envs[@]}")
game_log=$work/game.log
launch() {
  run_game "${args[@]}"
  # The pictures are built without any input, focus or click.
  for _ in $(seq 300); do [ -f gun.bmp ] && break; kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  [ -f gun.bmp ] || { shot no-start; cat "$work/game.log"; fail "the game did not start without input"; }
  sleep 1.5
}

# A shot's area of pixels that differ between two shots, inside x y w h: prints "left top width height".
changed_box() { # shot1 shot2 x y w h
  local g
  g=$(convert "$shots/$1.png" "$shots/$2.png" -compose difference -composite \
    -crop "$5x$6+$3+$4" +repage -colorspace gray -threshold 8% -format '%@' info: 2>/dev/null)
  [[ "$g" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  [ "${BASH_REMATCH[1]}" -gt 0 ] && [ "${BASH_REMATCH[1]}" -lt "$5" -o "${BASH_REMATCH[2]}" -lt "$6" ] || return 1
  echo $((BASH_REMATCH[3] + $3)) $((BASH_REMATCH[4] + $4)) "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
}

# The picture on the screen: its corner (px, py) and its scale in thousandths (ps).
px=0; py=0; ps=1000
at() { echo $((px + ($1 * ps + ps / 2) / 1000)) $((py + ($2 * ps + ps / 2) / 1000)); }
pclick() { # x y in the picture
  local x y
  read -r x y <<<"$(at "$1" "$2")"
  xdotool mousemove "$x" "$y"; sleep 0.3
  xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.8
}
# Element k of a menu has its middle at (165, 137 + 64 k).
element() { pclick 165 $((137 + 64 * $1)); }

# Under a compositor the window is found on the screen: what differs from the empty desktop. Its frame,
# drawn by the compositor for XWayland's windows, is as wide below the picture as beside it.
border=0
find_picture() { # shot of the menu; finds the window's picture from the X window or from the shots
  if [ "$setup" = wayland ] || [ "$setup" = xwayland ]; then
    local box
    box=$(changed_box desktop "$1" 0 0 "$sw" "$sh") || fail "the game's window is not on the screen"
    read -r px py w h <<<"$box"
    echo "window found at $box"
    border=$(((w - 330) / 2))
    px=$((px + border)); py=$((py + h - border - 630))
    [ "$border" -ge 0 ] && [ "$border" -lt 40 ] && [ "$h" -ge 630 ] || fail "the window shows $w x $h, not the 330 x 630 picture"
    return
  fi
  read -r px py w h <<<"$(client_area "$wid")"
  echo "main window's client area: $px $py $w $h"
  case $setup in
    full-*)
      # The picture is centred in the screen, as large as fits: 630 rows scaled to the screen's height.
      ps=$((h * 1000 / 630)); [ $((ps * 330 / 1000)) -le "$w" ] || ps=$((w * 1000 / 330))
      px=$((px + (w - 330 * ps / 1000) / 2)); py=$((py + (h - 630 * ps / 1000) / 2)) ;;
    *)
      ps=$((w * 1000 / 330)); [ "$ps" -gt 1000 ] && ps=1000
      py=$((py + h - 630 * ps / 1000)) ;;
  esac
  echo "picture at $px,$py, scale $ps/1000"
}

xid() { printf '0x%x' "$1"; }
# A window's client area on the screen, "x y w h": xwininfo counts a window manager's frame right.
client_area() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                           /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x, y, w, h}'
}

# Right, then left: a fresh play of the one-ball map each time ("Турнир"), the pointer moved 10 pixels, a shot.
# Then (straight, where the window has the keys) the play started by the keys with the pointer parked right of
# the window, and a shot without a move: a pointer outside the picture at the play's start turns nothing.
aim_check() {
  local side dx before after box cx mid
  for side in right left "$@"; do
    [ "$side" = right ] && dx=10 || dx=-10
    if [ "$side" = straight ]; then
      xdotool mousemove $((px + 400)) $((py + 300)); sleep 0.4
      for k in Home Down Down Return; do xdotool key "$k"; sleep 0.3; done
      sleep 0.8
      shot "aim-$side-before"
      xdotool key Up; sleep 3
    else
    element 2   # "Турнир" in the game-type menu
    sleep 0.8
    shot "aim-$side-before"
    xdotool mousemove_relative -- "$dx" 0; sleep 0.4
    xdotool key Up; sleep 3
    fi
    shot "aim-$side-after"
    read -r x0 y0 <<<"$(at 0 20)"
    read -r x1 y1 <<<"$(at 330 400)"
    box=$(changed_box "aim-$side-before" "aim-$side-after" "$x0" "$y0" $((x1 - x0)) $((y1 - y0))) ||
      fail "the shot aimed $side came to rest nowhere to be seen"
    read -r bx by bw bh <<<"$box"
    cx=$((bx + bw / 2)); read -r mid _ <<<"$(at 165 0)"
    echo "aim $side: ball at $box, middle of the field at x $mid"
    case $side in
      right) [ "$cx" -gt $((mid + 20)) ] || fail "a move right did not aim right ($cx)" ;;
      left) [ "$cx" -lt $((mid - 20)) ] || fail "a move left did not aim left ($cx)" ;;
      *) [ "$cx" -ge $((mid - 20)) ] && [ "$cx" -le $((mid + 20)) ] ||
        fail "a pointer right of the window at the play's start turned the gun ($cx)" ;;
    esac
    # Esc, then "Новая игра" of the pause menu for the next side.
    xdotool key Escape; sleep 0.6
    element 1
  done
  # Back to the main menu: "Вернуться" of the game-type menu.
  element 3
}

editor_check() { # the element "Редактор карт" is in the menu in front
  element "${1:-1}"
  sleep 1
  shot editor
  if [ "$setup" = wayland ] || [ "$setup" = xwayland ]; then
    # The window grew by its menu bar below its top, which stays.
    local box
    box=$(changed_box desktop editor "$px" 0 330 "$sh") || fail "no editor to be seen"
    read -r _ by _ bh <<<"$box"
    py=$((by + bh - border - 630))
  else
    find_picture editor
    palette=$(wait_window '^Редактор уровней$') || fail "no palette"
    echo "palette: $(client_area "$palette")"
  fi
  # Column 5 of row 1, empty in the map played before.
  pclick 149 53
  shot editor-painted
  xdotool key shift+F2; sleep 1
  shot save-question
  xdotool key Return; sleep 1.5
  shot save-dialog
  xdotool type --delay 40 cellmap; sleep 0.3; xdotool key Return; sleep 1.5
  local saved
  saved=$(find "$work" -name cellmap.tsl | head -1)
  [ -n "$saved" ] || fail "the map was not saved"
  # Record (column - 1) * 15 + row - 1 is the cell's.
  [ "$(od -An -tu1 -j$((60 * 48 + 32)) -N1 "$saved" | tr -d ' ')" != 0 ] || fail "the cell clicked is empty in the map"
  [ "$(od -An -tu1 -j$((75 * 48 + 32)) -N1 "$saved" | tr -d ' ')" = 0 ] || fail "a cell not clicked holds a ball"
  case $setup in wayland | xwayland) ;; *) xdotool windowfocus --sync "$wid"; sleep 0.3 ;; esac
  xdotool key F10; sleep 1
  shot after-editor
}

quit_by_menu() {
  element 5   # "Выход"
  ends_at_once "Выход"
}

case $setup in wayland | xwayland) park; shot desktop ;; esac
launch
case $setup in
  wayland | xwayland) ;;
  *) wid=$(wait_window '^Orvanta$') || fail "no window named Orvanta" ;;
esac
park
shot menu-without-input
find_picture menu-without-input
read -r mx my <<<"$(at 165 330)"
[ "$(convert "$shots/menu-without-input.png" -format "%[fx:p{$mx,$my}.r+p{$mx,$my}.g+p{$mx,$my}.b]" info:)" != 0 ] ||
  fail "the menu is not shown without input"

case $setup in
  x11)
    xdotool windowfocus --sync "$wid"; sleep 0.3
    element 0; aim_check straight
    editor_check
    # The windows opened from the menus belong to the main window and open over it.
    main=$(xid "$wid")
    for item in "2 Лучшие результаты" "3 Правила игры" "4 О программе"; do
      read -r k name <<<"$item"
      element "$k"
      d=$(wait_window "^$name\$") || fail "no window $name"
      shot "window-$k"
      xprop -id "$d" WM_TRANSIENT_FOR | grep -q "$main" || fail "$name is not transient for the main window"
      read -r dx dy dw dh <<<"$(client_area "$d")"
      echo "$name: $dx $dy $dw $dh"
      cx=$((dx + dw / 2)); cy=$((dy + dh / 2))
      [ "$cx" -gt 100 ] && [ "$cx" -lt 230 ] && [ "$cy" -gt 200 ] && [ "$cy" -lt 430 ] ||
        fail "$name does not open over the main window (middle at $cx,$cy)"
      xdotool windowfocus --sync "$d"; xdotool key Escape; sleep 0.6
      xdotool windowfocus --sync "$wid"; sleep 0.3
    done
    quit_by_menu ;;
  wayland | xwayland)
    element 0; aim_check
    editor_check
    quit_by_menu ;;
  x11-noshm)
    xdotool windowfocus --sync "$wid"; sleep 0.3
    element 0; aim_check
    quit_by_menu ;;
  openbox-low)
    whole() { # window what
      local x y w h
      read -r x y w h <<<"$(client_area "$1")"
      echo "$2: $x $y $w $h"
      # The client's top below a title bar, its bottom on the screen.
      [ "$y" -ge 15 ] && [ $((y + h)) -le "$sh" ] && [ "$x" -ge 0 ] && [ $((x + w)) -le "$sw" ] ||
        fail "$2 is not whole on the screen"
    }
    whole "$wid" "the window in the menu"
    xdotool windowfocus --sync "$wid"; sleep 0.3
    element 0; element 2; sleep 0.8
    shot play-low
    whole "$wid" "the window in a play"
    xdotool key Escape; sleep 0.6
    element 0   # "Вернуться": the play goes on
    sleep 0.3
    xdotool key Escape; sleep 0.6
    editor_check 2   # in the pause menu, under "Вернуться" and "Новая игра"
    whole "$wid" "the window in the editor"
    whole "$palette" "the palette"
    # Out by the window's close button through the window manager.
    xdotool windowfocus --sync "$wid"; sleep 0.3
    xdotool key alt+F4
    ends_at_once "Alt+F4" ;;
  full-low | full-scale2)
    xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN || fail "not a full-screen window"
    [ "$(client_area "$wid")" = "0 0 $sw $sh" ] || fail "the window does not cover the screen: $(client_area "$wid")"
    # The picture's last rows, the colour counters, are on the screen.
    read -r bx by <<<"$(at 165 625)"
    [ "$by" -lt "$sh" ] || fail "the picture's bottom is off the screen"
    [ "$(convert "$shots/menu-without-input.png" -crop "$((330 * ps / 1000))x6+$px+$((by - 3))" -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)" != 0 ] ||
      fail "the picture's bottom rows are black"
    xdotool windowfocus --sync "$wid"; sleep 0.3
    element 0; aim_check
    shot full-back-in-menu
    # Esc twice from a play: paused, then out.
    element 0; element 2; sleep 0.8
    xdotool key Escape; sleep 0.5; xdotool key Escape
    ends_at_once "Esc twice" ;;
esac
# How the frames reached the window, the shots above showing that they did: straight into its backing
# store on X, through paint events where the window system needs them or the picture is scaled to fit
# a low screen.
case $setup in
  x11 | xwayland) way="written straight into the window's backing store" ;;
  x11-noshm) way="painted through the window's paint events: the pixels written did not reach the X server" ;;
  wayland) way="painted through the window's paint events: the window system keeps no single image" ;;
  *) way="painted through the window's paint events: the picture is scaled by a fraction" ;;
esac
grep -qF "frames are $way" "$work/game.log" || { cat "$work/game.log"; fail "the frames were not $way"; }
echo "desktop check ($setup) passed: screenshots in $shots"
