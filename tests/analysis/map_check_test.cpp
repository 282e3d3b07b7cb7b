// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "analysis/map_check.h"
#include "tools/art/levels.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Tests the map check in two halves: the counts and warnings of CheckMap on small hand-made grids,
// and the difficulty figures that DifficultyRun gathers by playing a grid many times. Cells are
// written column first, then row, both from 1. The warning tests look a problem up with Find,
// while most difficulty tests run all plays through PlayAll and then read the figures, their text
// and LikeLevel. The last two lean on the ShippedLevels table, so a change in how the bot plays or
// in level 1 can call for new figures there.
struct Ball {
    int column;
    int row;
    int colour;
};

// Cells not listed stay empty, and a cell listed twice keeps the later colour. Nothing checks that
// a cell lies in the field, which the tests with a ball at (10, 2) need.
BallGrid MapOf(std::initializer_list<Ball> balls)
{
    BallGrid grid{};
    for (const Ball& ball : balls) {
        grid[ball.column][ball.row].Present = true;
        grid[ball.column][ball.row].Color = ball.colour;
    }
    return grid;
}

// Gives the first warning of that kind, or null. The pointer leads into the report, so the caller
// must keep the report in a variable for as long as it uses the result.
const mapcheck::Warning* Find(const mapcheck::Report& report, mapcheck::Problem problem)
{
    for (const mapcheck::Warning& warning : report.warnings)
        if (warning.problem == problem)
            return &warning;
    return nullptr;
}

TEST(MapCheck, CountsTheBallsOfEachColour)
{
    const mapcheck::Report report =
        mapcheck::CheckMap(MapOf({{1, 1, 0}, {2, 1, 0}, {3, 1, 4}, {1, 2, 0}, {2, 2, 5}}));
    EXPECT_EQ(report.counts.balls, 5);
    EXPECT_EQ(report.counts.colours, 3);
    // The index is the colour: 0 is used three times, 4 and 5 once each.
    EXPECT_EQ(report.counts.perColour, (std::array<int, ColorKinds>{3, 0, 0, 0, 1, 1}));
    EXPECT_TRUE(report.warnings.empty());
}

TEST(MapCheck, AnEmptyMapIsTheOnlyWarning)
{
    const mapcheck::Report report = mapcheck::CheckMap(BallGrid{});
    // Stops the test here when the list is empty, since the next line reads its first element.
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_EQ(report.warnings[0].problem, mapcheck::Problem::Empty);
    EXPECT_EQ(report.counts.balls, 0);
}

// One grid and the single warning it must give. The cells are compared as a whole list, so they
// have to stand in the order in which the check reports them.
struct WarningCase {
    const char* what;
    std::vector<Ball> balls;
    mapcheck::Problem problem;
    std::vector<CellPos> cells;
    const char* named;  // how the text names the first cell
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// WarningCase; without it a failure would print the raw bytes of the case.
void PrintTo(const WarningCase& c, std::ostream* out) { *out << c.what; }

class MapWarning : public testing::TestWithParam<WarningCase> {};

TEST_P(MapWarning, NamesTheRightCells)
{
    const WarningCase& c = GetParam();
    BallGrid grid{};
    for (const Ball& ball : c.balls) {
        grid[ball.column][ball.row].Present = true;
        grid[ball.column][ball.row].Color = ball.colour;
    }
    const mapcheck::Report report = mapcheck::CheckMap(grid);
    const mapcheck::Warning* warning = Find(report, c.problem);
    ASSERT_NE(warning, nullptr) << c.what;
    EXPECT_EQ(warning->cells, c.cells) << c.what;
    EXPECT_NE(warning->text.find(c.named), std::string::npos) << warning->text;
    // A case may break one rule only. That is why the row 15 case fills column 1 from the ceiling
    // down: a lone ball at (1, 15) would hang from nothing as well and give a second warning.
    EXPECT_EQ(report.warnings.size(), 1u) << c.what;
}

// Row 1 hangs from the ceiling; (3,2) is tied to it, (6,4) and (7,4) are tied only to each other.
// A ball outside the field ties nothing: (10,2) is dropped by the play and (10,3) under it hangs free.
INSTANTIATE_TEST_SUITE_P(Cases, MapWarning,
                         testing::Values(WarningCase{"loose pair",
                                                     {{3, 1, 0}, {3, 2, 1}, {6, 4, 2}, {7, 4, 2}},
                                                     mapcheck::Problem::HangsFromNothing,
                                                     {{6, 4}, {7, 4}},
                                                     "(6, 4), (7, 4)"},
                                         WarningCase{"chained down from the top",
                                                     {{5, 1, 0}, {5, 2, 0}, {5, 3, 1}, {5, 4, 1}, {4, 5, 2}},
                                                     mapcheck::Problem::HangsFromNothing,
                                                     {{4, 5}},
                                                     "(4, 5)"},
                                         WarningCase{"outside the field",
                                                     {{9, 1, 0}, {10, 1, 0}, {10, 2, 1}},
                                                     mapcheck::Problem::OutsideField,
                                                     {{10, 2}},
                                                     "(10, 2)"},
                                         WarningCase{"row 15",
                                                     {{1, 1, 0},
                                                      {1, 2, 0},
                                                      {1, 3, 0},
                                                      {1, 4, 0},
                                                      {1, 5, 0},
                                                      {1, 6, 0},
                                                      {1, 7, 0},
                                                      {1, 8, 0},
                                                      {1, 9, 0},
                                                      {1, 10, 0},
                                                      {1, 11, 0},
                                                      {1, 12, 0},
                                                      {1, 13, 0},
                                                      {1, 14, 0},
                                                      {1, 15, 0}},
                                                     mapcheck::Problem::DangerRow,
                                                     {{1, 15}},
                                                     "(1, 15)"}),
                         [](const testing::TestParamInfo<WarningCase>& test) {
                             // A test name cannot hold spaces, as the case descriptions do, so the
                             // cases are numbered from Case0 and the description appears in the
                             // failure messages.
                             return "Case" + std::to_string(test.index);
                         });

TEST(MapCheck, ABallOutsideTheFieldHoldsNothingUp)
{
    const mapcheck::Report report =
        mapcheck::CheckMap(MapOf({{9, 1, 0}, {10, 1, 0}, {10, 2, 1}, {10, 3, 1}}));
    ASSERT_NE(Find(report, mapcheck::Problem::OutsideField), nullptr);
    const mapcheck::Warning* loose = Find(report, mapcheck::Problem::HangsFromNothing);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->cells, (std::vector<CellPos>{{10, 3}}));
    // Four balls are placed but (10, 2) is not counted. Column 10 belongs to the field in rows 1
    // and 3, not in row 2.
    EXPECT_EQ(report.counts.balls, 3);
}

// Each true from Step stands for one play made, and false means that none is left, so the count
// must come to exactly Plays.
mapcheck::Difficulty PlayAll(const BallGrid& grid)
{
    mapcheck::DifficultyRun run(grid);
    int steps = 0;
    while (run.Step())
        ++steps;
    EXPECT_EQ(steps, mapcheck::DifficultyRun::Plays);
    EXPECT_TRUE(run.Done());
    return run.Figures();
}

// A full top row of one colour: the first shot touches two of it and brings the whole row down.
TEST(MapDifficulty, AOneShotMapIsAlwaysWon)
{
    BallGrid grid{};
    for (int column = 1; column <= FieldColumns; ++column) {
        grid[column][1].Present = true;
        grid[column][1].Color = 3;
    }
    const mapcheck::Difficulty figures = PlayAll(grid);
    EXPECT_EQ(figures.wins, 100);
    // A mean of exactly 1 shows that no win took a second shot.
    EXPECT_DOUBLE_EQ(figures.MeanShotsOfWon(), 1.0);
    EXPECT_EQ(figures.chancesLost, 0);
    // The Russian texts say "Won: 100 of 100" and, below, "about like level".
    EXPECT_NE(DifficultyText(figures).find("Выиграно: 100 из 100"), std::string::npos);
    EXPECT_NE(DifficultyText(figures).find("примерно как уровень"), std::string::npos);
}

// Every cell down to row 15 is full and no two neighbours share a colour: the first shot lands under
// row 15 and costs a chance, and so on to the end; the bottom can never be cleared in time.
TEST(MapDifficulty, AMapThatCannotBeClearedIsNeverWon)
{
    BallGrid grid{};
    for (int row = 1; row <= StoredRows; ++row)
        for (int column = 1; column <= FieldColumns; ++column) {
            // The rows are not all equally long, so the column range alone would put balls outside
            // the field.
            if (!InField(column, row, 0))
                continue;
            // Marks the colours of the neighbours placed so far; later ones are still empty and
            // will avoid this cell in their turn. The range test comes before the grid is indexed,
            // as a neighbour of an edge cell may lie outside it.
            bool used[ColorKinds] = {};
            for (const CellPos& next : NeighboursOf(column, row).cells)
                if (next.column >= 1 && next.column <= FieldColumns && next.row >= 1 &&
                    next.row <= StoredRows && grid[next.column][next.row].Present)
                    used[grid[next.column][next.row].Color] = true;
            // Takes the lowest free colour: along row 1 that gives 0, 1, 0, 1 and so on. The loop
            // has no end of its own and relies on the neighbours never using up all the colours.
            int colour = 0;
            while (used[colour])
                ++colour;
            grid[column][row].Present = true;
            grid[column][row].Color = colour;
        }
    const mapcheck::Difficulty figures = PlayAll(grid);
    EXPECT_EQ(figures.wins, 0);
    // A mean of 3 over plays that are all lost: the chances run out, not the shots.
    EXPECT_DOUBLE_EQ(figures.MeanChancesLost(), 3.0);
    // The text says that the bot "never once won".
    EXPECT_NE(DifficultyText(figures).find("ни разу не выиграл"), std::string::npos);
}

// An empty map is refused by the play, so it cannot be won either.
TEST(MapDifficulty, AnEmptyMapIsNeverWon)
{
    mapcheck::DifficultyRun run(BallGrid{});
    // The refused play still counts as a step, so a run over an empty map moves on; one step is
    // enough to see that it adds no win.
    ASSERT_TRUE(run.Step());
    EXPECT_EQ(run.Figures().wins, 0);
}

// The stored figures of the shipped levels are what the bot makes of them today.
TEST(MapDifficulty, TheShippedFiguresOfLevelOneStillHold)
{
    const mapcheck::Difficulty figures = PlayAll(*LevelMap(1));
    EXPECT_EQ(figures.wins, mapcheck::ShippedLevels[0].wins);
    // Half a unit of the second decimal, so a stored mean rounded to two places still matches; the
    // wins must match exactly.
    EXPECT_NEAR(figures.MeanShotsOfWon(), mapcheck::ShippedLevels[0].meanShotsOfWon, 0.005);
    EXPECT_EQ(LikeLevel(figures), 1);
}

// A map is placed by its figures among the levels: those of a level place it at that level.
TEST(MapDifficulty, TheFiguresOfALevelPlaceItThere)
{
    for (const int level : {2, 17, 25, 30}) {
        const mapcheck::LevelFigures& shipped = mapcheck::ShippedLevels[static_cast<std::size_t>(level - 1)];
        mapcheck::Difficulty figures;
        figures.plays = mapcheck::ShippedPlays;
        figures.wins = shipped.wins;
        // Rebuilds the total of shots from the stored mean. Adding 0.5 rounds to the nearest whole
        // number: a product that comes out as 616.9999 gives 617, where the cast alone would give
        // 616.
        figures.wonShots = static_cast<long>(shipped.meanShotsOfWon * shipped.wins + 0.5);
        EXPECT_EQ(LikeLevel(figures), level);
        EXPECT_NE(DifficultyText(figures).find("примерно как уровень " + std::to_string(level)),
                  std::string::npos);
    }
}

}  // namespace
