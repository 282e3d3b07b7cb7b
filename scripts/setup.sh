#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# Installs whatever is not on this machine yet of what the game needs (setup.sh game, for ./run) or of what
# the game and every test need (setup.sh test, the default, for ./test). Debian packages only; uses sudo
# when not root.
#   scripts/setup.sh [game|test]
set -euo pipefail

# Building and running the game, and no more: a compiler, CMake, Qt with its own texts and the tool that
# compiles the game's translations, the fonts (Tahoma from fonts-wine, which every window and the picture's text
# are laid out for), OpenAL Soft, whose headers the build needs and whose library the game loads for its sound,
# and the X client library's headers, for the window to ask the X server whether written pixels reached it.
game=(cmake g++ make pkg-config qt6-base-dev libgl-dev libxcb1-dev qt6-translations-l10n qt6-l10n-tools fonts-dejavu-core
      fonts-dejavu-extra libopenal-dev fonts-wine)

# Everything ./test needs, the game's packages among them.
needed=(cmake g++ make pkg-config qt6-base-dev libgl-dev libxcb1-dev libgtest-dev libgmock-dev libbenchmark-dev
        xvfb xdotool imagemagick fonts-dejavu-core fonts-dejavu-extra libcap2-bin
        qt6-translations-l10n qt6-l10n-tools clang libclang-rt-14-dev
        desktop-file-utils appstream)
# The real-window checks: a window manager to run them under, and X for their close-button helper.
needed+=(openbox libx11-dev)
# The Wayland checks: a compositor nested in the X server, Qt's Wayland platform and XWayland.
needed+=(weston qt6-wayland xwayland)
# Sound output (OpenAL Soft).
needed+=(libopenal-dev)
# The Tahoma that every window and the picture's text are laid out for.
needed+=(fonts-wine)
# The Debian package and its checks.
needed+=(debhelper dpkg-dev lintian)
# The layout check of ./test.
needed+=(clang-format)

case "${1:-test}" in
  game) wanted=("${game[@]}") ;;
  test) wanted=("${game[@]}" "${needed[@]}") ;;
  *) echo "usage: $0 [game|test]" >&2; exit 2 ;;
esac

# One question to dpkg for the whole list: a second ./run should not wait on twenty of them.
declare -A installed=()
while read -r name status; do
  [ "$status" = "install ok installed" ] && installed[$name]=1
done < <(dpkg-query -W --showformat='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null || true)
missing=()
for p in "${wanted[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
  installed[$p]=1  # named once, though both lists hold it
done
[ ${#missing[@]} -gt 0 ] || exit 0

if [ ${#missing[@]} -eq 1 ]; then
  echo "installing 1 package: ${missing[*]}"
else
  echo "installing ${#missing[@]} packages: ${missing[*]}"
fi
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
# apt's own lines only when something goes wrong; sudo asks for its password on the terminal all the same.
log=$(mktemp "${TMPDIR:-/tmp}/orvanta-setup.XXXXXX")
if ! { "${sudo_cmd[@]}" apt-get update -qq &&
       "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
         apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  tail -n 30 "$log"
  echo "could not install ${missing[*]} (the whole output is in $log)"
  exit 1
fi
rm -f "$log"
