// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "shell/tournament_search.h"

#include <QDir>

#include "platform/data_files.h"
#include "platform/file_names.h"

std::optional<QString> FindFirstMap(TournamentSearchState& search, const DataFolders& data)
{
    QDir folder(QDir::currentPath());
    search.files = folder.entryList({MapPattern}, QDir::Files, QDir::Name);
    // A folder without maps of its own (the home folder, for an installed game) plays the installed ones.
    if (search.files.isEmpty())
        search.files = InstalledMaps(data);
    search.open = true;
    search.next = 0;
    return FindNextMap(search);
}

std::optional<QString> FindNextMap(TournamentSearchState& search)
{
    if (!search.open || search.next >= search.files.size()) {
        search.atHand.clear();
        return std::nullopt;
    }
    search.atHand = search.files[search.next++];
    return search.atHand;
}

void CloseSearch(TournamentSearchState& search) { search = TournamentSearchState{}; }
