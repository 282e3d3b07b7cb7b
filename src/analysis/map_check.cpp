// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "analysis/map_check.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "files/player_text.h"

namespace mapcheck {

namespace {

// A figure with a point, whatever the language.
std::string Decimal(int digits, double value)
{
    // The buffer bounds the result: snprintf cuts a longer figure instead of writing past the end.
    // Decimal(1, 15.11) gives "15.1".
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// CheckMap and Unsupported both ask this one question, so a ball left out of the counts is also
// never followed as a support. In the neighbour walk it has to come before the grid lookup, since
// it is what keeps the indices in range.
bool Playable(int column, int row) { return InField(column, row, 0) && row <= StoredRows; }

// The separator goes in front of every cell but the first, so two cells read "(3, 1), (4, 1)" and
// an empty list gives an empty string.
std::string CellList(const std::vector<CellPos>& cells)
{
    std::string text;
    for (const CellPos& cell : cells) {
        if (!text.empty())
            text += ", ";
        text += '(';
        text += std::to_string(cell.column);
        text += ", ";
        text += std::to_string(cell.row);
        text += ')';
    }
    return text;
}

// Every ball a chain of neighbours ties to the top row; a play drops the others at the first landing.
std::vector<CellPos> Unsupported(const BallGrid& grid)
{
    // Columns and rows count from 1, hence the extra element in each dimension; index 0 stays
    // unused.
    std::array<std::array<bool, FieldRows + 1>, FieldColumns + 1> tied{};
    std::vector<CellPos> stack;
    for (int column = 1; column <= FieldColumns; ++column)
        if (Playable(column, 1) && grid[column][1].Present) {
            // The walk starts from every ball of the top row at once, since those need no
            // neighbour to hold them.
            tied[column][1] = true;
            stack.push_back({column, 1});
        }
    while (!stack.empty()) {
        const CellPos cell = stack.back();
        // Taken off before its neighbours are pushed, as pushing may move the vector's storage;
        // cell is a copy for the same reason.
        stack.pop_back();
        for (const CellPos& next : NeighboursOf(cell.column, cell.row).cells)
            if (Playable(next.column, next.row) && grid[next.column][next.row].Present &&
                !tied[next.column][next.row]) {
                // Marked when pushed, not when popped, so a ball reached from two sides enters the
                // stack once and the loop ends even where balls form a ring.
                tied[next.column][next.row] = true;
                stack.push_back(next);
            }
    }
    // What the walk did not reach is gathered in a second sweep, column by column and then by row,
    // which gives the order Warning::cells promises.
    std::vector<CellPos> loose;
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= StoredRows; ++row)
            if (Playable(column, row) && grid[column][row].Present && !tied[column][row])
                loose.push_back({column, row});
    return loose;
}

}  // namespace

// One pass over the stored rows sorts the balls into counted, outside and danger row; the warnings
// are then added in a fixed order, so the same map gives the same list. One ball can appear in two
// warnings, for instance when it hangs loose in the last stored row.
Report CheckMap(const BallGrid& grid)
{
    Report report;
    std::set<int> colours;
    std::vector<CellPos> outside;
    std::vector<CellPos> dangerRow;
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= StoredRows; ++row) {
            const tBall& cell = grid[column][row];
            if (!cell.Present)
                continue;
            if (!Playable(column, row)) {
                // A ball outside the field is only listed here: it enters neither the totals nor
                // the danger row.
                outside.push_back({column, row});
                continue;
            }
            ++report.counts.balls;
            // The colour is an index into perColour, so it is checked first. A ball with any other
            // colour still counts in balls, and the colour counts then add up to less than the
            // total.
            if (IsBallColor(cell.Color)) {
                ++report.counts.perColour[cell.Color];
                colours.insert(cell.Color);
            }
            if (row == StoredRows)
                dangerRow.push_back({column, row});
        }
    report.counts.colours = static_cast<int>(colours.size());

    // Balls outside the field do not count, so a map holding nothing else gets this warning and
    // the OutsideField one together.
    if (report.counts.balls == 0)
        report.warnings.push_back(
            {Problem::Empty,
             {},
             PlayerText("MapCheck", "Карта пуста: на ней нет ни одного шарика, играть на ней нельзя.")});
    if (const std::vector<CellPos> loose = Unsupported(grid); !loose.empty())
        report.warnings.push_back(
            {Problem::HangsFromNothing, loose,
             FillIn(PlayerText("MapCheck", "Висят ни на чём, не связаны с верхним рядом (столбец, ряд): %1"),
                    {CellList(loose)})});
    if (!outside.empty())
        report.warnings.push_back(
            {Problem::OutsideField, outside,
             FillIn(PlayerText("MapCheck",
                               "Вне поля, в столбце 10 чётного ряда, игра их уберёт (столбец, ряд): %1"),
                    {CellList(outside)})});
    if (!dangerRow.empty())
        report.warnings.push_back(
            {Problem::DangerRow, dangerRow,
             FillIn(PlayerText(
                        "MapCheck",
                        "В ряду 15, при первом опускании потолка будет потеряна попытка (столбец, ряд): %1"),
                    {CellList(dangerRow)})});
    return report;
}

void Difficulty::Add(const levelbot::PlayResult& play)
{
    ++plays;
    // A won play adds 1, a lost one 0. Only won plays add their shots, because MeanShotsOfWon
    // divides by wins; lost chances are summed over all plays.
    wins += play.won;
    if (play.won)
        wonShots += play.shots;
    chancesLost += play.chancesLost;
}

double Difficulty::MeanShotsOfWon() const { return wins > 0 ? static_cast<double>(wonShots) / wins : 0.0; }

double Difficulty::MeanChancesLost() const
{
    return plays > 0 ? static_cast<double>(chancesLost) / plays : 0.0;
}

// Adds two distances for each shipped level and keeps the smallest sum. With 100 wins of 100 and a
// mean of 50.0 shots, level 18 (100 wins, 50.25) is 0 + 0.25 / 30 = 0.008 away and level 7 (48.64)
// is 0.045 away, so the answer is 18. Without a win there is no mean to compare and the win rate
// decides alone.
int LikeLevel(const Difficulty& difficulty)
{
    const double rate = difficulty.plays > 0 ? static_cast<double>(difficulty.wins) / difficulty.plays : 0.0;
    // A tenth of the win rate weighs as much as 30 shots: the levels climb by both.
    int best = 1;
    // Larger than any distance that can come up, so level 1 is taken first and the others have to
    // beat it.
    double bestDistance = 1e300;
    for (int level = 1; level <= static_cast<int>(ShippedLevels.size()); ++level) {
        const LevelFigures& figures = ShippedLevels[static_cast<std::size_t>(level - 1)];
        double distance = std::abs(rate - static_cast<double>(figures.wins) / ShippedPlays) * 10.0;
        if (difficulty.wins > 0)
            distance += std::abs(difficulty.MeanShotsOfWon() - figures.meanShotsOfWon) / 30.0;
        // Strictly less, so of two equally near levels the lower one stays.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = level;
        }
    }
    return best;
}

// The number of plays so far doubles as the seed counter: with 0 plays the seed is 1, with 99 it
// is 100. The seed is worked out before Add raises the count.
bool DifficultyRun::Step()
{
    if (Done())
        return false;
    figures_.Add(
        levelbot::PlayGrid(grid_, static_cast<unsigned>(figures_.plays + 1), levelbot::Player::Aimed));
    // The last play returns true as well; false comes with the call after it, which plays nothing.
    return true;
}

std::string DifficultyText(const Difficulty& difficulty)
{
    std::string text;
    text += FillIn(PlayerText("MapCheck", "Выиграно: %1 из %2\n"),
                   {std::to_string(difficulty.wins), std::to_string(difficulty.plays)});
    if (difficulty.wins > 0) {
        text += FillIn(PlayerText("MapCheck", "Выстрелов в выигранной игре, в среднем: %1\n"),
                       {Decimal(1, difficulty.MeanShotsOfWon())});
    }
    text += FillIn(PlayerText("MapCheck", "Потеряно попыток, в среднем: %1\n"),
                   {Decimal(2, difficulty.MeanChancesLost())});
    // With no win LikeLevel could only point to the level with the lowest win rate, so the text
    // says harder than all of them instead. With no plays neither line is added and the text ends
    // in a line break.
    if (difficulty.plays > 0 && difficulty.wins == 0)
        text +=
            PlayerText("MapCheck", "Сложность: бот ни разу не выиграл, труднее любого из тридцати уровней");
    else if (difficulty.plays > 0)
        text += FillIn(PlayerText("MapCheck", "Сложность: примерно как уровень %1"),
                       {std::to_string(LikeLevel(difficulty))});
    return text;
}

}  // namespace mapcheck
