// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include "analysis/level_bot.h"
#include "engine/ball.h"
#include "engine/geometry.h"

#include <array>
#include <string>
#include <vector>

// What a map maker should know about a map before shipping it: what it holds, what is wrong with it and
// how hard the seeded bot finds it next to the thirty shipped levels.
namespace mapcheck {

struct Counts {
    int balls = 0;    // balls a play keeps: those in the field, rows 1..15
    int colours = 0;  // colours used by them
    std::array<int, ColorKinds> perColour{};
};

enum class Problem { Empty, HangsFromNothing, OutsideField, DangerRow };

struct Warning {
    Problem problem;
    std::vector<CellPos> cells;  // in column, then row order; none for an empty map
    std::string text;            // what the window shows, naming the cells
};

struct Report {
    Counts counts;
    std::vector<Warning> warnings;
};

Report CheckMap(const BallGrid& grid);

// The bot's figures over a number of seeded plays of one map.
struct Difficulty {
    int plays = 0;
    int wins = 0;
    long wonShots = 0;  // shots of the won plays together
    long chancesLost = 0;

    void Add(const levelbot::PlayResult& play);
    double MeanShotsOfWon() const;  // 0 with no win
    double MeanChancesLost() const;
};

// The shipped level the figures are nearest to, 1..30: by the win rate first, then by the mean shots
// of a won play. Meaningful only with plays > 0.
int LikeLevel(const Difficulty& difficulty);

// The aimed bot's figures for each shipped level, seeds 1..ShippedPlays.
constexpr int ShippedPlays = 100;
struct LevelFigures {
    int wins;
    double meanShotsOfWon;
};
extern const std::array<LevelFigures, 30> ShippedLevels;

// Plays the map with seeds 1, 2, ... one play per Step, so that a caller can show the progress and stop
// between plays. The bot plays on the engine's one play state: see level_bot.h.
class DifficultyRun {
public:
    static constexpr int Plays = 100;

    explicit DifficultyRun(const BallGrid& grid) : grid_(grid) {}
    // Plays the next seed; false once all are played.
    bool Step();
    bool Done() const { return figures_.plays >= Plays; }
    const Difficulty& Figures() const { return figures_; }

private:
    BallGrid grid_;
    Difficulty figures_;
};

// The window's lines for the figures, e.g. "примерно как уровень 17".
std::string DifficultyText(const Difficulty& difficulty);

}  // namespace mapcheck
