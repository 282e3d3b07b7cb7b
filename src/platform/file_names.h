// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QString>

// The names of the game's own files, each written here once.
inline const QString SheetFileName = QStringLiteral("new.bmp");  // the sprite sheet
inline const QString GunFileName = QStringLiteral("gun.bmp");    // the gun frames built from it
inline const QString ScoreFileName = QStringLiteral("game.hs");  // the high-score list
