#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright The Orvanta authors
# Installs whatever the build and the tests need and is not on this machine yet.
# Debian packages only; uses sudo when not root.
set -euo pipefail

needed=(cmake g++ make pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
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

missing=()
for p in "${needed[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
