// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QString>

// Debian's fonts-wine keeps its Tahoma here, in a folder fontconfig does not search.
QString WineFontFolder();

// The windows and the picture's texts are laid out for Tahoma at 8 points. Loads tahoma.ttf and
// tahomabd.ttf from folder and makes Tahoma the face of every window, message box and text of the
// picture. Where the files are missing or are no font, a condensed sans face stands in for the name
// "Tahoma" and the system's face stays the default; nothing is reported. True when Tahoma is in use.
bool UseGameFonts(const QString& folder = WineFontFolder());
