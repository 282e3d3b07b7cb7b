#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <vector>

#include <QString>

// One entry of the high-score list. In game.hs a record is 28 bytes:
// 0 name length (0..20), 1..20 the name in Windows-1251, 21 padding, 24 points (int32).
struct tScore {
    QString PlayerName;
    std::int32_t Points = 0;
};

constexpr int ScoreRecordSize = 28;
constexpr int MaxNameLength = 20;

struct HighScoreState {
    std::list<tScore> ScoreList;  // highest first; newer ahead of equal older ones
    QString FolderOverride;       // tests point the list at their own folder
};

extern HighScoreState HighScores;
void ResetHighScores();

std::array<std::uint8_t, ScoreRecordSize> EncodeScore(const tScore& score);
tScore DecodeScore(const std::uint8_t* record);

void InsertScore(const tScore& score);
// The folder of the program file, with a trailing separator.
QString ProgramFolder();
QString ScoreFilePath();
void LoadScores();
// False after a write error part-way (the old file then stays as it was).
bool SaveScores();
// The lines the score window shows.
QStringList ScoreLines();
