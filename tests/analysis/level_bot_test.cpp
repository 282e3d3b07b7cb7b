// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "analysis/level_bot.h"
#include "tools/art/levels.h"
#include "engine/map_file.h"
#include "support/recording_messages.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

// A few seeded plays of the bot that measures the levels (bench/levels prints the full table).
namespace {

class LevelPlay : public testing::TestWithParam<int> {
protected:
    std::string MapFile()
    {
        const std::string file = folder_.File(LevelFileName(GetParam()));
        EXPECT_TRUE(WriteMap(*LevelMap(GetParam()), file, NoMessages()));
        return file;
    }

private:
    TempFolder folder_;
};

// Every level can be won: the aimed player wins it within a few seeded plays.
TEST_P(LevelPlay, TheAimedPlayerWinsItWithinAFewPlays)
{
    const std::string file = MapFile();
    constexpr unsigned Tries = 8;
    unsigned seed = 1;
    while (seed <= Tries && !levelbot::PlayMap(file, seed, levelbot::Player::Aimed).won)
        ++seed;
    EXPECT_LE(seed, Tries) << "level " << GetParam() << " not won in " << Tries << " plays";
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelPlay, testing::Range(1, LevelCount + 1));

// No level from the middle on is won by shooting anywhere.
TEST(LevelPlayAtRandom, NeverWinsTheSecondHalf)
{
    TempFolder folder;
    for (int number = LevelCount / 2 + 1; number <= LevelCount; ++number) {
        const std::string file = folder.File(LevelFileName(number));
        ASSERT_TRUE(WriteMap(*LevelMap(number), file, NoMessages()));
        for (unsigned seed = 1; seed <= 10; ++seed)
            EXPECT_FALSE(levelbot::PlayMap(file, seed, levelbot::Player::Random).won)
                << "level " << number << ", seed " << seed;
    }
}

// The bot's play is a function of its seed alone, so the table can be made again.
TEST(LevelBot, SameSeedSamePlay)
{
    TempFolder folder;
    const std::string file = folder.File(LevelFileName(1));
    ASSERT_TRUE(WriteMap(*LevelMap(1), file, NoMessages()));
    for (const levelbot::Player player : {levelbot::Player::Aimed, levelbot::Player::Random}) {
        const levelbot::PlayResult first = levelbot::PlayMap(file, 7, player);
        const levelbot::PlayResult second = levelbot::PlayMap(file, 7, player);
        EXPECT_EQ(first.won, second.won);
        EXPECT_EQ(first.shots, second.shots);
        EXPECT_EQ(first.chancesLost, second.chancesLost);
        EXPECT_GT(first.shots, 0);
    }
}

// The map check plays the editor's grid without a file: it must play exactly as the map's file.
TEST(LevelBot, AGridPlaysAsItsMapFile)
{
    TempFolder folder;
    for (const int number : {1, 15}) {
        const std::string file = folder.File(LevelFileName(number));
        ASSERT_TRUE(WriteMap(*LevelMap(number), file, NoMessages()));
        for (const unsigned seed : {1u, 2u, 3u}) {
            const levelbot::PlayResult fromFile = levelbot::PlayMap(file, seed, levelbot::Player::Aimed);
            const levelbot::PlayResult fromGrid =
                levelbot::PlayGrid(*LevelMap(number), seed, levelbot::Player::Aimed);
            EXPECT_EQ(fromFile.won, fromGrid.won) << number << ", seed " << seed;
            EXPECT_EQ(fromFile.shots, fromGrid.shots) << number << ", seed " << seed;
            EXPECT_EQ(fromFile.chancesLost, fromGrid.chancesLost) << number << ", seed " << seed;
        }
    }
}

}  // namespace
