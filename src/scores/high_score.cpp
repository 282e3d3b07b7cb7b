#include "high_score.h"

#include <QStringList>

HighScoreState HighScores;
void ResetHighScores() { HighScores = HighScoreState{}; }
void InsertScore(const tScore&) {}
QString ProgramFolder() { return {}; }
QString ScoreFilePath() { return {}; }
void LoadScores() {}
bool SaveScores() { return true; }
QStringList ScoreLines() { return {}; }
