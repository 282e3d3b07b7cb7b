#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# Installs the game into a scratch folder (DESTDIR), starts the installed program from an unrelated empty
# folder with a fresh home under Xvfb, and checks that the main menu is drawn from the installed pictures,
# that closing keeps the score list in the player's data folder, that started as the desktop entry says its
# tournament plays the shipped levels, and that the installed files stay as they were.
#   install_check.sh <build folder> <install prefix> <bin dir> <data dir> <folder for screenshots>
# With --root the game is already installed under that folder (an unpacked package) and is checked there:
#   install_check.sh --root <root> <install prefix> <bin dir> <data dir> <folder for screenshots>
set -uo pipefail
if [ "${1:-}" = --root ]; then
  build=""; root=$2; prefix=$3; bindir=$4; datadir=$5; shots=$6
else
  build=$1; root=""; prefix=$2; bindir=$3; datadir=$4; shots=$5
fi

for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

scratch=$(mktemp -d)
. "$(dirname "$0")/../e2e/xvfb_session.sh"
cleanup_extra='rm -rf "$scratch"'
if [ -z "$root" ]; then
  root="$scratch/root"
  DESTDIR="$root" cmake --install "$build" >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log"; fail "install failed"; }
fi
under() { case $1 in /*) echo "$root$1" ;; *) echo "$root$prefix/$1" ;; esac; }
bin=$(under "$bindir")/orvanta
data=$(under "$datadir")
share=$(under share)
for f in "$bin" "$data/new.bmp" "$data/gun.bmp" "$share/applications/org.orvanta.Orvanta.desktop" \
         "$share/metainfo/org.orvanta.Orvanta.metainfo.xml"; do
  [ -f "$f" ] || fail "not installed: ${f#"$root"}"
done
# A package keeps its manual pages compressed.
[ -f "$share/man/man6/orvanta.6" ] || [ -f "$share/man/man6/orvanta.6.gz" ] || fail "no manual page installed"
for size in 16 24 32 48 64 128 256; do
  icon="$share/icons/hicolor/${size}x${size}/apps/org.orvanta.Orvanta.png"
  [ -f "$icon" ] || fail "no icon of $size pixels"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "the $size-pixel icon has another size"
done
ls "$data"/*.tsl >/dev/null 2>&1 || fail "no level maps installed"
ls "$data"/sounds/*.wav >/dev/null 2>&1 || fail "no sounds installed"

listing() { (cd "$root" && find . -printf '%p %s %T@ %m\n' | sort); }
listing >"$scratch/before"

home="$scratch/home"; work="$scratch/somewhere"
mkdir -p "$home" "$work" "$shots"
start_xvfb

cd "$work"
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 "$bin" &
game=$!
wid=$(wait_window '^Orvanta$') || fail "no window named Orvanta"
xdotool windowfocus --sync "$wid"

# The first element of the main menu ("Новая игра") and the title above it: black until the pictures are in.
brightness() { convert "$shots/$1.png" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info:; }
drawn=no
for _ in $(seq 60); do
  sleep 0.25
  import -window root "$shots/main-menu.png"
  if awk -v m="$(brightness main-menu 140x54+95+110)" -v t="$(brightness main-menu 200x100+65+0)" \
       'BEGIN { exit !(m > 0.1 && t > 0.05) }'; then drawn=yes; break; fi
done
[ "$drawn" = yes ] || fail "the main menu was not drawn from the installed pictures"
[ -z "$(ls -A "$work")" ] || fail "the game wrote into the folder it was started in: $(ls -A "$work")"

# "Выход", the sixth element of the main menu.
xdotool mousemove 165 457; sleep 0.3
xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "Выход did not end the program"
wait "$game"; status=$?
game=""
[ "$status" -eq 0 ] || fail "the game exited with status $status"

[ -f "$home/.local/share/orvanta/game.hs" ] || fail "no score list in the player's data folder"

# Started as the desktop's menu starts it, in the folder its entry names, the tournament plays the
# shipped campaign, even with a map the player saved at home that sorts before level1. Its first map
# must look as level1 does in a folder of its own, and unlike the player's map, which a game started
# at home plays.
entry="$share/applications/org.orvanta.Orvanta.desktop"
path=$(sed -n 's/^Path=//p' "$entry")
[ "$(under "$path")" = "$data" ] || fail "the desktop entry starts the game in ${path:-no folder}, not in its levels' folder"
cp "$data/level_30.tsl" "$home/*noname*.tsl"
mkdir -p "$scratch/level1"
cp "$data/level1.tsl" "$scratch/level1/"
tournament() {  # <folder to start in> <screenshot name>
  cd "$1"
  env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 "$bin" &
  game=$!
  wid=$(wait_window '^Orvanta$') || fail "no window named Orvanta in $1"
  xdotool windowfocus --sync "$wid"
  sleep 1
  for y in 137 265; do  # "Новая игра", then "Турнир"
    xdotool mousemove 165 $y; sleep 0.3
    xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.4
  done
  import -window root -crop 330x300+0+0 +repage "$shots/$2.png"
  kill "$game"; wait "$game" 2>/dev/null
  game=""
}
same() { [ "$(compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 | cut -d' ' -f1)" = "0" ]; }
tournament "$(under "$path")" tournament-from-menu
tournament "$scratch/level1" tournament-level1
tournament "$home" tournament-at-home
same tournament-level1 tournament-at-home && fail "level1 and the player's map look the same: the check proves nothing"
same tournament-level1 tournament-from-menu || fail "started from the menu, the tournament did not begin with level1"
cd "$work"

listing >"$scratch/after"
diff "$scratch/before" "$scratch/after" || fail "the installed files changed"
[ -z "$(ls -A "$work")" ] || fail "the game wrote into the folder it was started in: $(ls -A "$work")"
echo "installed game check passed: screenshots in $shots"
