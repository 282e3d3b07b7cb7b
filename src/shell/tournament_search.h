// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <optional>

#include <QString>
#include <QStringList>

class DataFolders;

// A search over the map files ("*.tsl") of the current folder, or of the installed data folder when the
// current one has none. It yields ordinary files, read-only ones included, and skips hidden files and folders.
struct TournamentSearchState {
    bool open = false;
    QStringList files;
    int next = 0;
    QString atHand;  // the file found last
};

// Opens the search; the first file, if any.
std::optional<QString> FindFirstMap(TournamentSearchState& search, const DataFolders& data);
// The following file, if any.
std::optional<QString> FindNextMap(TournamentSearchState& search);
void CloseSearch(TournamentSearchState& search);
