// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>

#include <QString>
#include <QStringList>

#include "platform/file_names.h"

// One entry of the high-score list. In game.hs a record is 28 bytes, little-endian:
// 0 name length (0..20), 1..20 the name in Windows-1251, 21..23 padding, 24..27 points (int32).
struct tScore {
    QString PlayerName;
    std::int32_t Points = 0;
};

constexpr int ScoreRecordSize = 28;
constexpr int MaxNameLength = 20;
constexpr int ShownScores = 10;

// Far more won plays than anyone will have, and a list that still fits in memory with ease. A larger
// game.hs is shown by its best ten and never rewritten, so that no record of it is lost.
constexpr std::size_t MaxKeptRecords = 500000;

// Names past 20 characters are cut; the unused bytes and the padding are written as zeros.
std::array<std::uint8_t, ScoreRecordSize> EncodeScore(const tScore& score);
// Reads only inside the record; a length above 20 is taken as 20.
tScore DecodeScore(const std::uint8_t* record);
// A name as the file will keep it: its first 20 characters, '?' for any the code page lacks.
QString ScoreName(const QString& text);

// Where game.hs is kept for a program in programFolder, with a trailing '/': beside the program while that
// folder takes new files and is not an installed program's, else the player's own data folder.
QString ScoreFolderFor(const QString& programFolder);

enum class SaveResult {
    Saved,
    NotCreated,  // the file could not be created, but no score of this run is in the list; nothing said
    NotSaved,    // not created or not written whole; the player was told why and chose to stay
    GivenUp,     // the same, and the player chose to leave without the new scores
    KeptAsItIs,  // the file was not read whole at start (and that was said then); it is left alone
};

// The high-score list and the file game.hs it is kept in.
class Prompts;

struct HighScoreState {
    // A file that cannot be read or written is told, and asked about, through prompts.
    explicit HighScoreState(Prompts& prompts) : prompts_(&prompts) {}

    std::list<tScore> ScoreList;  // highest first; newer ahead of equal older ones; never cut
    QString FolderOverride;       // when set, game.hs is kept exactly here, whatever the program's folder
    bool FileKeptAsItIs = false;  // game.hs was too large or not read whole: it is not rewritten
    bool NewEntries = false;      // a score was added since the list was loaded

    void InsertScore(const tScore& score);
    // The folder of the program file (or FolderOverride), with a trailing '/'.
    QString ProgramFolder() const;
    QString ScoreFilePath() const;

    // Replaces the list by the file's entries. A file that cannot be opened (or is not a regular file)
    // leaves the list empty without a word; a read error keeps the whole records read before it and is
    // reported. A file of more than MaxKeptRecords records gives its best ten, once reported. After
    // either, the file is left as it is at close.
    void LoadScores();

    // Writes the list, making its folder first when it is missing. A list that holds scores of this
    // run and cannot be written is reported with the folder and the reason, and the player is asked
    // whether to leave without it; the old file and the list stay as they were.
    SaveResult SaveScores();

    // The score window's lines: the header, then the best ten.
    QStringList ScoreLines() const;

private:
    void Report(const QString& text) const;

    Prompts* prompts_;  // never null; a pointer so that a fresh list can be assigned over an old one
};
