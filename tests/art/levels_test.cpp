// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "tools/art/assets.h"
#include "tools/art/levels.h"
#include "engine/map_file.h"
#include "support/temp_folder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Checks the level maps that LevelMap gives for the numbers 1 to LevelCount, and the files that
// WriteAssets makes of them. The Level tests run once per number and look at one map by itself,
// while the Levels tests compare maps with each other and cover file names and numbers outside the
// range. Count reduces a grid to its totals, and Hanging follows neighbours down from the top row,
// with InGrid keeping that walk on real cells. Each test fetches its maps anew, so no state passes
// from one to the next.
struct Stats {
    int balls = 0;
    std::set<int> colours;
};

Stats Count(const BallGrid& grid)
{
    Stats stats;
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= StoredRows; ++row)
            if (grid[column][row].Present) {
                ++stats.balls;
                stats.colours.insert(grid[column][row].Color);
            }
    return stats;
}

bool InGrid(int column, int row)
{
    // Odd rows have ten cells and even rows nine, so column 10 is inside in row 3 but outside in
    // row 4.
    return column >= 1 && row >= 1 && row <= StoredRows && column <= (row % 2 == 1 ? 10 : 9);
}

// Every ball that a chain of neighbours ties to the top row.
std::vector<std::vector<bool>> Hanging(const BallGrid& grid)
{
    // Indexed from 1 like the grid, so row 0 and column 0 stay unused.
    std::vector<std::vector<bool>> seen(FieldColumns + 2, std::vector<bool>(StoredRows + 2, false));
    std::vector<std::pair<int, int>> stack;
    for (int column = 1; column <= FieldColumns; ++column)
        if (grid[column][1].Present) {
            seen[column][1] = true;
            stack.emplace_back(column, 1);
        }
    // A cell is marked before it goes on the stack, so it is pushed at most once and the walk ends
    // even where neighbours form rings.
    while (!stack.empty()) {
        const auto [c, r] = stack.back();
        stack.pop_back();
        // Even rows sit half a cell to the right. From column 5 of row 3 the cells above and below
        // are in columns 4 and 5; from column 5 of row 4 they are in columns 5 and 6.
        const int shift = r % 2 == 1 ? -1 : 0;
        const std::pair<int, int> around[] = {{c + shift, r - 1}, {c + shift + 1, r - 1},
                                              {c - 1, r},         {c + 1, r},
                                              {c + shift, r + 1}, {c + shift + 1, r + 1}};
        // InGrid has to be asked first: column 1 yields neighbours in column 0, and the top row
        // yields row 0.
        for (const auto& [nc, nr] : around)
            if (InGrid(nc, nr) && grid[nc][nr].Present && !seen[nc][nr]) {
                seen[nc][nr] = true;
                stack.emplace_back(nc, nr);
            }
    }
    return seen;
}

}  // namespace

class Level : public testing::TestWithParam<int> {};

TEST_P(Level, DecodesFromItsMapFileWithValidColours)
{
    const std::optional<BallGrid> level = LevelMap(GetParam());
    ASSERT_TRUE(level.has_value());
    BallGrid decoded{};
    // Asserted, not expected, since comparing cells means nothing once decoding has failed.
    ASSERT_EQ(DecodeMap(EncodeMap(*level), decoded), MapDecodeError::None);
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= StoredRows; ++row) {
            EXPECT_EQ(decoded[column][row].Present, (*level)[column][row].Present) << column << "," << row;
            // The colour of an empty cell is left out of the comparison, so it need not survive
            // the round trip.
            if (decoded[column][row].Present) {
                EXPECT_GE(decoded[column][row].Color, 0);
                EXPECT_LT(decoded[column][row].Color, ColorKinds);
                EXPECT_EQ(decoded[column][row].Color, (*level)[column][row].Color);
            }
        }
}

TEST_P(Level, KeepsColumnTenOfEvenRowsEmpty)
{
    const BallGrid level = *LevelMap(GetParam());
    // The mirror test stops at column 9 in even rows and would not notice a ball here.
    for (int row = 2; row <= StoredRows; row += 2)
        EXPECT_FALSE(level[10][row].Present) << "row " << row;
}

TEST_P(Level, HasEnoughBallsInSeveralColours)
{
    const Stats stats = Count(*LevelMap(GetParam()));
    EXPECT_GE(stats.balls, 20);
    EXPECT_GE(stats.colours.size(), 3u);
}

// Row 15 is the first danger row: a ball there would cost a chance at the first push-down.
TEST_P(Level, StartsAboveTheDangerRows)
{
    const BallGrid level = *LevelMap(GetParam());
    for (int column = 1; column <= FieldColumns; ++column)
        EXPECT_FALSE(level[column][StoredRows].Present) << "column " << column;
}

// A ball that hangs from nothing would drop at the first shot: a map should not start that way.
TEST_P(Level, EveryBallHangsFromTheTopRow)
{
    const BallGrid level = *LevelMap(GetParam());
    // A cell that InGrid rejects is never marked, so a ball in column 10 of an even row fails here
    // too.
    const auto hanging = Hanging(level);
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= StoredRows; ++row)
            if (level[column][row].Present) {
                EXPECT_TRUE(hanging[column][row]) << column << "," << row;
            }
}

// The maps are symmetric or colour-swapped pictures; at least the shape mirrors about the middle.
TEST_P(Level, ShapeMirrorsAboutTheMiddle)
{
    const BallGrid level = *LevelMap(GetParam());
    for (int row = 1; row <= StoredRows; ++row) {
        // Column c is paired with width + 1 - c: 1 with 10 in odd rows, 1 with 9 in even rows,
        // where column 5 is its own partner.
        const int width = row % 2 == 1 ? 10 : 9;
        for (int column = 1; column <= width; ++column)
            EXPECT_EQ(level[column][row].Present, level[width + 1 - column][row].Present)
                << column << "," << row;
    }
}

// Range leaves out its end value, hence the + 1 to include the last level.
INSTANTIATE_TEST_SUITE_P(AllLevels, Level, testing::Range(1, LevelCount + 1));

TEST(Levels, DifficultyGrowsFromAnEasyFirstLevel)
{
    const Stats first = Count(*LevelMap(1));
    const Stats last = Count(*LevelMap(LevelCount));
    EXPECT_LE(first.colours.size(), 3u);
    EXPECT_EQ(last.colours.size(), static_cast<std::size_t>(ColorKinds));
    // Ball counts are compared with level 1 only, so they may fall between later levels; the
    // number of colours may never fall from one level to the next.
    for (int number = 2; number <= LevelCount; ++number) {
        const Stats stats = Count(*LevelMap(number));
        EXPECT_GT(stats.balls, first.balls) << "level " << number;
        EXPECT_GE(stats.colours.size(), Count(*LevelMap(number - 1)).colours.size()) << "level " << number;
    }
}

TEST(Levels, AreAllDifferent)
{
    // Starting b at a + 1 compares each pair once and no map with itself.
    for (int a = 1; a <= LevelCount; ++a)
        for (int b = a + 1; b <= LevelCount; ++b)
            EXPECT_NE(EncodeMap(*LevelMap(a)), EncodeMap(*LevelMap(b))) << a << " and " << b;
}

// The tournament lists the map files of its folder by name (QDir::Name): the files as written must come out
// in the order of play, with the open dialog's starting name "level1.tsl" first.
TEST(Levels, FileNamesListInTheOrderOfPlay)
{
    EXPECT_EQ(LevelFileName(1), "level1.tsl");
    QStringList expected;
    for (int number = 1; number <= LevelCount; ++number)
        expected << QString::fromStdString(LevelFileName(number));

    TempFolder folder;
    ASSERT_TRUE(WriteAssets(QString::fromStdString(folder.Path().string())));
    const QDir dir(QString::fromStdString(folder.Path().string()));
    // The whole list is compared, so an extra or absent .tsl file fails as well as a wrong order.
    // Sorting goes character by character, where a name like level10.tsl would come before
    // level2.tsl.
    for (const QDir::SortFlags flags : {QDir::SortFlags(QDir::Name), QDir::Name | QDir::IgnoreCase})
        EXPECT_EQ(dir.entryList({QStringLiteral("*.tsl")}, QDir::Files, flags), expected) << flags;
}

TEST(Levels, NumbersOutsideTheSetGiveNothing)
{
    // Zero and LevelCount + 1 are the nearest numbers on either side of the valid range.
    EXPECT_FALSE(LevelMap(0).has_value());
    EXPECT_FALSE(LevelMap(LevelCount + 1).has_value());
    EXPECT_FALSE(LevelMap(-3).has_value());
}
