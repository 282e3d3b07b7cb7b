// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QFile>
#include <QString>

#include <string>

// The names of the game's own files, each written here once.
inline const QString SheetFileName = QStringLiteral("new.bmp");  // the sprite sheet
inline const QString GunFileName = QStringLiteral("gun.bmp");    // the gun frames built from it
inline const QString ScoreFileName = QStringLiteral("game.hs");  // the high-score list

// Map files: their extension, the pattern the tournament and the installed levels are found by, and
// the filters and first name of the open and save dialogs.
inline const QString MapExtension = QStringLiteral(".tsl");
inline const QString MapPattern = QStringLiteral("*.tsl");
inline const QString MapOpenFilter = QStringLiteral("Tessalies|*.tsl");
inline const QString MapSaveFilter = QStringLiteral("Tessaly Map|*.tsl");
inline const QString MapProposedName = QStringLiteral("level1.tsl");

// A path as the file system's own bytes, for the standard C++ readers and writers.
inline std::string LocalPath(const QString& name) { return QFile::encodeName(name).toStdString(); }
