// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <cmath>
#include <numeric>

#include <gtest/gtest.h>

#include "engine/geometry.h"
#include "engine/map_file.h"
#include "engine/play.h"
#include "support/recording_messages.h"
#include "support/play_access.h"
#include "support/switched_random.h"
#include "engine/services.h"
#include "support/temp_folder.h"

namespace {

// Always the same sequence of colours, cycling through the given list.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<int> values) : values_(std::move(values)) {}
    int Next(int n) override
    {
        ++calls;
        // The position wraps at the end of the list, so the script may be shorter than the number
        // of draws. The list must not be empty, as the remainder by size zero is undefined.
        const int v = values_[index_++ % values_.size()];
        // Folds the scripted value into 0..n-1 for a value that is not negative: a 5 drawn with n
        // = 3 comes out as 2, so the colour seen can differ from the one in the list.
        return v % n;
    }
    int calls = 0;

private:
    std::vector<int> values_;
    std::size_t index_ = 0;
};

class NewGameTest : public ::testing::Test {
protected:
    int CountTotal() const { return std::accumulate(Game.ColorCount.begin(), Game.ColorCount.end(), 0); }

    // Counts as the invariant says: field balls, the loaded and waiting balls and a flying shot.
    void ExpectInvariant() const
    {
        // Walks the whole array, cells outside the field included, so a stray ball the play left
        // uncounted shows up as a mismatch. The comparisons add 1 for each place that holds the
        // colour.
        for (int c = 0; c < ColorKinds; ++c) {
            int expected = 0;
            for (int column = 1; column <= FieldColumns; ++column)
                for (int row = 1; row <= FieldRows; ++row)
                    expected += Game.Field[column][row].Present && Game.Field[column][row].Color == c;
            expected += (Game.LoadedColor == c) + (Game.NextColor == c) +
                (Game.ShotFlying() && Game.ShotColor() == c);
            EXPECT_EQ(Game.ColorCount[c], expected) << "colour " << c;
        }
    }

    // Declaration order matters from here on: members are initialised top to bottom, random is
    // built on random_, play on the four objects above it, and Game refers to state that belongs
    // to play.
    SeededRandom random_{12345};
    SwitchedRandom random{random_};
    NullPlayView view;
    NullSoundSink sounds;
    RecordingMessages messages;
    Play play{view, sounds, random, messages};
    GameDriveState& Game = PlayAccess::Game(play);
};

TEST_F(NewGameTest, RandomMapHoldsSixtySevenBallsInRowsOneToSeven)
{
    // Leftovers of an earlier play: a score, a pause and a falling ball. The checks at the end
    // prove that NewGame clears them.
    Game.Score = 500;
    Game.Paused = true;
    Game.FallingBalls.push_front(tBall{});
    ASSERT_TRUE(play.NewGame(false, ""));
    // 67 balls in the field plus the loaded and the waiting one.
    EXPECT_EQ(CountTotal(), 69);
    ExpectInvariant();
    int balls = 0;
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= FieldRows; ++row) {
            const bool present = Game.Field[column][row].Present;
            balls += present;
            // Odd rows hold ten balls and even rows nine, because column 10 is outside the field
            // there: 4 * 10 + 3 * 9 = 67.
            EXPECT_EQ(present, row <= 7 && Game.InField(column, row)) << column << "," << row;
        }
    EXPECT_EQ(balls, 67);
    EXPECT_EQ(Game.Score, 0);
    EXPECT_EQ(Game.Chances, 3);
    EXPECT_EQ(Game.GunAngle, 90);
    EXPECT_EQ(Game.CeilingShift, 0);
    EXPECT_FALSE(Game.Paused);
    EXPECT_FALSE(Game.GameFinishing);
    EXPECT_TRUE(Game.FallingBalls.empty());
}

TEST_F(NewGameTest, ColourDrawTakesOnlyColoursInPlay)
{
    // A map of one colour: both gun balls get it, however the draws fall.
    TempFolder folder;
    BallGrid grid{};
    grid[4][3].Present = true;
    grid[4][3].Color = 2;
    ASSERT_TRUE(WriteMap(grid, folder.File("one.tsl"), messages));

    // The first scripted value is 0 for any n, a colour the map lacks, so a draw taken without
    // checking the colours in play would put a wrong ball in the gun.
    ScriptedRandom scripted({0, 1, 5, 4, 3, 2});
    random.Use(scripted);
    ASSERT_TRUE(play.NewGame(true, folder.File("one.tsl")));
    EXPECT_EQ(Game.NextColor, 2);
    EXPECT_EQ(Game.LoadedColor, 2);
    // One ball from the map and two in the gun.
    EXPECT_EQ(Game.ColorCount[2], 3);
    ExpectInvariant();
}

TEST_F(NewGameTest, MapFromFileIsCountedAndRowSixteenEmptied)
{
    TempFolder folder;
    BallGrid grid{};
    // This ball is stored with its Linked mark set, which must not survive loading; the next one
    // is colour 3 in row 15.
    grid[1][1] = {0, 0, 0, 0, true, 0, true, 0};
    grid[5][15] = {0, 0, 0, 0, true, 3, false, 0};
    ASSERT_TRUE(WriteMap(grid, folder.File("m.tsl"), messages));

    // A full play comes first, so the map has to replace an occupied field, and a ball is then
    // planted in row 16 to show that the row is emptied too.
    ASSERT_TRUE(play.NewGame(false, ""));
    Game.Field[2][16].Present = true;
    ASSERT_TRUE(play.NewGame(true, folder.File("m.tsl")));
    EXPECT_FALSE(Game.Field[2][16].Present);
    EXPECT_FALSE(Game.Field[1][1].Linked);
    // Two map balls and two gun balls. The gun can draw only colours 0 and 3, but which of them is
    // left to chance, hence the sum.
    EXPECT_EQ(Game.ColorCount[0] + Game.ColorCount[3], 4);
    ExpectInvariant();
}

// Column 10 of an even row lies beyond the right wall: no shot reaches it, so a ball stored there
// would make the map impossible to win. The play leaves it out; a map of nothing else is empty.
TEST_F(NewGameTest, BallsOutsideTheFieldAreNeitherPlacedNorCounted)
{
    TempFolder folder;
    BallGrid grid{};
    for (int row = 2; row <= 14; row += 2) {
        grid[10][row].Present = true;
        grid[10][row].Color = 5;
    }
    ASSERT_TRUE(WriteMap(grid, folder.File("outside.tsl"), messages));
    // The same grid gains one ball inside the field, so the second map differs from the first only
    // by being playable.
    grid[1][1].Present = true;
    grid[1][1].Color = 2;
    ASSERT_TRUE(WriteMap(grid, folder.File("mixed.tsl"), messages));

    ASSERT_TRUE(play.NewGame(true, folder.File("mixed.tsl")));
    for (int row = 2; row <= 14; row += 2)
        EXPECT_FALSE(Game.Field[10][row].Present) << row;
    EXPECT_TRUE(Game.Field[1][1].Present);
    EXPECT_EQ(Game.ColorCount[5], 0);
    // The ball at (1, 1) and the two in the gun; the seven in column 10 add nothing.
    EXPECT_EQ(CountTotal(), 3);
    ExpectInvariant();

    messages.shown.clear();
    EXPECT_FALSE(play.NewGame(true, folder.File("outside.tsl")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "В карте «outside.tsl» нет ни одного шарика, играть на ней нельзя.");
}

// A map that cannot be read is refused with the reader's one message: the last play's field, full or
// empty, is not played in its place and brings no second message.
TEST_F(NewGameTest, AMapThatCannotBeReadIsRefused)
{
    TempFolder folder;
    // The buffer has the full size of a map file, so its length gives no ground for the refusal.
    std::vector<std::uint8_t> badColour(MapFileSize, 0);
    badColour[32] = 1;
    badColour[36] = 6;
    folder.Write("noread.tsl", badColour);
    for (const bool fullBefore : {true, false}) {
        if (fullBefore)
            ASSERT_TRUE(play.NewGame(false, ""));
        else
            Game.Field = BallGrid{};
        for (const std::string& name : {folder.File("noread.tsl"), std::string("/nonexistent/map.tsl")}) {
            // Cleared for each name, so that the count of one covers this refusal alone.
            messages.shown.clear();
            EXPECT_FALSE(play.NewGame(true, name)) << name;
            ASSERT_EQ(messages.shown.size(), 1u) << name;
            EXPECT_EQ(messages.shown[0].caption, " Ошибка");
            // With a full field before, the last play could still have fired; the refusal must
            // have put an end to that.
            play.Fire();
            EXPECT_FALSE(Game.ShotFlying());
        }
    }
}

TEST_F(NewGameTest, AMapWithoutBallsIsRefusedAndNeverHangs)
{
    TempFolder folder;
    ASSERT_TRUE(WriteMap(BallGrid{}, folder.File("empty.tsl"), messages));
    messages.shown.clear();
    EXPECT_FALSE(play.NewGame(true, folder.File("empty.tsl")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, "Ошибка");
    // Nothing can be fired on a refused map.
    play.Fire();
    EXPECT_FALSE(Game.ShotFlying());
}

TEST_F(NewGameTest, RotateGunLimits)
{
    // The two limits work differently. A turn to the right stops at 170, so 166 + 7 gives 170,
    // while a turn to the left that would end below 10 is not made at all: 14 - 5 = 9 leaves the
    // gun at 14, but 15 - 5 = 10 is allowed.
    struct Case {
        double from;
        bool left;
        int step;
        double to;
    } cases[] = {
        {170, false, 5, 170}, {166, false, 7, 170}, {166, false, 5, 170}, {12, true, 5, 12},
        {15, true, 5, 10},    {14, true, 5, 14},    {90, true, 7, 83},    {90, false, 80, 170},
    };
    for (const Case& c : cases) {
        Game.GunAngle = c.from;
        play.RotateGun(c.left, c.step);
        EXPECT_EQ(Game.GunAngle, c.to) << c.from << (c.left ? " left " : " right ") << c.step;
    }
}

TEST_F(NewGameTest, FireLaunchesTheLoadedBallAndHandsColoursOn)
{
    ASSERT_TRUE(play.NewGame(false, ""));
    // Both colours are read before the shot, because Fire moves the waiting ball into the gun and
    // draws a new one to wait.
    const int first = Game.NextColor;
    const int second = Game.LoadedColor;
    play.Fire();
    EXPECT_TRUE(Game.ShotFlying());
    EXPECT_EQ(Game.ShotColor(), second);
    EXPECT_EQ(Game.LoadedColor, first);
    EXPECT_EQ(Game.Shot.X, 165);
    EXPECT_EQ(Game.Shot.Y, 545);
    // The cosine of 90 degrees is not exactly zero in floating point, hence the tolerance.
    EXPECT_NEAR(Game.Shot.DX, 0, 1e-12);
    EXPECT_DOUBLE_EQ(Game.Shot.DY, -1);
    EXPECT_EQ(Game.MoveUnits, 11);
    EXPECT_EQ(Game.ShotsFired, 1);
    // The 69 of a new play plus one: the fired ball stays counted while it flies, and a new
    // waiting ball has joined.
    EXPECT_EQ(CountTotal(), 70);
    ExpectInvariant();
    // A new play counts its shots from nought.
    ASSERT_TRUE(play.NewGame(false, ""));
    EXPECT_EQ(Game.ShotsFired, 0);
}

TEST_F(NewGameTest, FireAtAnAngleGoesThatWay)
{
    ASSERT_TRUE(play.NewGame(false, ""));
    Game.GunAngle = 45;
    play.Fire();
    // Angles below 90 point left, and y grows downwards, so both parts are negative. Their squares
    // add up to 1, the same speed as a straight shot.
    EXPECT_NEAR(Game.Shot.DX, -std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(Game.Shot.DY, -std::sqrt(0.5), 1e-12);
}

TEST_F(NewGameTest, RefusedFireOnlyLengthensTheNextStep)
{
    ASSERT_TRUE(play.NewGame(false, ""));
    play.Fire();
    const tBall shot = Game.Shot;
    const int loaded = Game.LoadedColor;
    play.Fire();
    // The first Fire set 11 and the refused one added 4.
    EXPECT_EQ(Game.MoveUnits, 15);
    EXPECT_EQ(Game.Shot.X, shot.X);
    EXPECT_EQ(Game.LoadedColor, loaded);
    EXPECT_EQ(Game.ShotsFired, 1);  // a refused shot is not fired

    // The second ground for refusal, on its own: no shot flies, but the play is decided. MoveUnits
    // goes back to 11 so that the same 4 shows. Dropping the shot by its flag leaves its colour
    // counted, so the invariant does not hold from here.
    Game.Shot.Present = false;
    Game.GameFinishing = true;
    Game.MoveUnits = 11;
    play.Fire();
    EXPECT_FALSE(Game.ShotFlying());
    EXPECT_EQ(Game.MoveUnits, 15);
    EXPECT_EQ(Game.ShotsFired, 1);
}

}  // namespace
