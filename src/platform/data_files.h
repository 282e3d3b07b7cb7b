// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QString>
#include <QStringList>

// Where the game finds its pictures and level maps and where it may write the player's files.
// Pictures and maps are looked for in the current folder first, then in the installed data folder,
// which lies at a fixed place relative to the program, so that a moved installation still finds it.
// Nothing is ever written into the installed data folder.

// The data folder an installed program keeps beside itself, for a program in programFolder.
QString DataFolderBeside(const QString& programFolder);

// The installed data folder, handed to whoever looks for the game's files: main gives the one beside
// the program, tests their own.
class DataFolders {
public:
    // None: every file is looked for in the current folder only.
    DataFolders() = default;
    explicit DataFolders(const QString& installed);
    // The data folder beside this program.
    static DataFolders OfProgram();
    // Without a trailing '/'; empty for none.
    const QString& Installed() const { return installed_; }

private:
    QString installed_;
};

// The path to read the game's file name from: name itself when the current folder holds it, else the
// installed copy when there is one, else name again (so that a message names the file missing).
QString DataFilePath(const DataFolders& data, const QString& name);
// The same for a folder of the game's files, such as its sounds.
QString DataFolderPath(const DataFolders& data, const QString& name);
// The level maps ("*.tsl") of the installed data folder, full paths in name order.
QStringList InstalledMaps(const DataFolders& data);

// Whether a new file can be made in folder: tried by making one, since permission bits do not bind
// every user the same way.
bool CanCreateFilesIn(const QString& folder);
// The player's own data folder for this program (not created here); the scores, the maps and the
// editor's recovery copy live in it. Always an absolute path, or empty.
QString PlayerDataFolder();
// Whether this is an installed game: its data folder is there. A portable game (the build's run
// folder, or a copy in a folder of its own) keeps its files beside it.
bool InstalledGame(const DataFolders& data);
// A folder the player can write maps to. An installed game proposes the player's own maps folder
// (maps in the player's data folder), made when needed, so that saved maps never join the
// campaign of the folder it runs in. Otherwise, or when that cannot be made: the current folder
// if it takes new files, else the player's documents folder, else the home folder.
QString PlayerMapFolder(const DataFolders& data);
// Where the open dialog for a map starts, for the name it proposes at first. A portable game: that name
// in the current folder. An installed game starts where maps are: the player's own maps folder when it
// holds any, else the levels it ships (with the proposed one chosen when it is among them).
QString MapOpenStart(const DataFolders& data, const QString& proposedName);
// The name the save dialog proposes for the map file fileName: fileName itself while its folder takes new
// files, else the same name in PlayerMapFolder(), so that a shipped level is never proposed where it
// cannot be saved. A bare name (a new map's) is left to the dialog.
QString MapSaveProposal(const DataFolders& data, const QString& fileName);
