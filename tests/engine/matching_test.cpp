// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

using Kind = RecordingView::Kind;
using MatchingTest = EngineTest;

// A straight-up shot comes to rest in (5, 2) against a ball in (5, 1).
constexpr int ShotColumn = 5;
constexpr int ShotRow = 2;

TEST_F(MatchingTest, PairStaysWithColoursUnchanged)
{
    Put(5, 1, 2);
    Shoot(90, 2);
    FlyToRest();
    ASSERT_TRUE(Game.Field[ShotColumn][ShotRow].Present);
    EXPECT_EQ(Game.Score, 0);
    EXPECT_EQ(Game.Field[5][1].Color, 2);
    EXPECT_EQ(Game.Field[ShotColumn][ShotRow].Color, 2);
    EXPECT_TRUE(Game.FallingBalls.empty());
    EXPECT_TRUE(Game.GroupList.empty());
    EXPECT_EQ(InvariantBroken(Game), "");
}

TEST_F(MatchingTest, ShotJoiningTwoPairsBurstsFiveForTwentyFourPoints)
{
    Put(4, 1, 3);
    Put(5, 1, 3);
    Put(6, 1, 0);  // holds the second pair up
    Put(7, 1, 0);
    Put(6, 2, 3);
    Put(7, 2, 3);
    Shoot(90, 3);
    FlyToRest();
    EXPECT_EQ(Game.Score, 24);
    EXPECT_EQ(Game.FallingBalls.size(), 5u);
    EXPECT_EQ(FieldBalls(Game), 2);
    EXPECT_EQ(Game.Field[6][1].Color, 0);
    EXPECT_EQ(Game.Field[7][1].Color, 0);
    EXPECT_EQ(Game.ColorCount[3], 0 + (Game.LoadedColor == 3) + (Game.NextColor == 3));
    EXPECT_EQ(InvariantBroken(Game), "");
}

TEST_F(MatchingTest, ClusterCutOffByABurstDropsForFourPointsABall)
{
    Put(4, 1, 2);
    Put(5, 1, 2);
    // Hangs from (4, 1) alone.
    Put(3, 2, 0);
    Put(3, 3, 1);
    Put(2, 3, 4);
    Put(2, 4, 5);
    // Stays: its own hold on the top row.
    Put(9, 1, 0);
    Put(10, 1, 0);
    Shoot(90, 2);
    FlyToRest();
    EXPECT_EQ(Game.Score, 10 + 4 * 4);
    EXPECT_EQ(Game.FallingBalls.size(), 7u);
    EXPECT_EQ(FieldBalls(Game), 2);
    EXPECT_TRUE(Game.Field[9][1].Present);
    EXPECT_TRUE(Game.Field[10][1].Present);
    EXPECT_EQ(InvariantBroken(Game), "");
}

TEST_F(MatchingTest, BurstScoresTenThenSevenPerFurtherBall)
{
    const struct {
        int balls, points;
    } cases[] = {{1, 0}, {2, 0}, {3, 10}, {4, 17}, {5, 24}, {10, 59}};
    for (const auto& c : cases) {
        SetUp();
        for (int column = 1; column <= c.balls; ++column)
            Put(column, 1, 1);
        play.CollectGroup(1, 1);
        play.BurstGroup();
        EXPECT_EQ(Game.MatchCount, c.balls);
        EXPECT_EQ(Game.Score, c.points) << c.balls << " balls";
        EXPECT_EQ(FieldBalls(Game), c.points > 0 ? 0 : c.balls);
        EXPECT_EQ(InvariantBroken(Game), "");
    }
}

TEST_F(MatchingTest, GroupStartsWithTheFirstBallAndFallsNewestFirst)
{
    Put(3, 1, 5);
    Put(4, 1, 5);
    Put(5, 1, 5);
    play.CollectGroup(4, 1);
    ASSERT_EQ(Game.GroupList.size(), 3u);
    EXPECT_EQ(Game.GroupList.back(), (CellPos{4, 1}));
    for (const CellPos& cell : Game.GroupList)
        EXPECT_EQ(Game.Field[cell.column][cell.row].Color, 5 + 6);  // marked while the search runs

    play.BurstGroup();
    // The first ball was removed first, so it ends at the back of the falling list.
    ASSERT_EQ(Game.FallingBalls.size(), 3u);
    EXPECT_DOUBLE_EQ(Game.FallingBalls.back().X, 32 * 4 - 11);
    EXPECT_EQ(Game.FallingBalls.back().Color, 5);
    ASSERT_EQ(view.calls.size(), 3u);
    EXPECT_EQ(view.calls[0].kind, Kind::Erase);
    EXPECT_DOUBLE_EQ(view.calls[0].x, 32 * 4 - 11);
    EXPECT_DOUBLE_EQ(view.calls[0].y, 53);
}

TEST_F(MatchingTest, SearchesStayInsideTheField)
{
    // Every array cell holds a ball of one colour, column 10 of the even rows too.
    const struct {
        int shift, inField;
    } cases[] = {{0, 8 * 10 + 8 * 9}, {3, 7 * 10 + 6 * 9}, {14, 10 + 9}};
    for (const auto& c : cases) {
        SetUp();
        Game.CeilingShift = static_cast<std::uint8_t>(c.shift);
        for (int column = 1; column <= FieldColumns; ++column)
            for (int row = 1; row <= FieldRows; ++row)
                Put(column, row, 3);
        play.CollectGroup(10, 1);
        EXPECT_EQ(Game.MatchCount, c.inField) << "shift " << c.shift;
        play.BurstGroup();

        // Refill and check that support spreads no further than the field either.
        for (int column = 1; column <= FieldColumns; ++column)
            for (int row = 1; row <= FieldRows; ++row)
                Game.Field[column][row].Present = true;
        play.MarkSupported();
        for (int column = 1; column <= FieldColumns; ++column)
            for (int row = 1; row <= StoredRows; ++row)
                EXPECT_EQ(Game.Field[column][row].Linked, Game.InField(column, row) || row == 1)
                    << column << "," << row << " shift " << c.shift;
    }
}

TEST_F(MatchingTest, SweepDropsWhatHangsFreeButNeverRowSixteen)
{
    Put(1, 1, 0);  // a chain from the top row
    Put(1, 2, 1);
    Put(1, 3, 2);
    Put(5, 5, 3);   // hangs free
    Put(10, 2, 4);  // outside the field, from a map file
    Put(3, 16, 5);  // unsupported but in row 16
    Put(7, 16, 5);  // still marked from an earlier search
    Game.Field[7][16].Linked = true;

    play.MarkSupported();
    play.DropUnsupported();
    EXPECT_EQ(Game.Score, 2 * 4);
    EXPECT_FALSE(Game.Field[5][5].Present);
    EXPECT_FALSE(Game.Field[10][2].Present);
    EXPECT_TRUE(Game.Field[1][3].Present);
    EXPECT_TRUE(Game.Field[3][16].Present);
    EXPECT_FALSE(Game.Field[3][16].Linked);
    EXPECT_TRUE(Game.Field[7][16].Linked);
    EXPECT_EQ(Game.FallingBalls.size(), 2u);
    EXPECT_EQ(view.Count(Kind::Erase), 2);
    EXPECT_EQ(InvariantBroken(Game), "");
}

TEST_F(MatchingTest, LandingSweepsOnlyWhileBallsAreFalling)
{
    for (bool falling : {false, true}) {
        SetUp();
        Put(1, 5, 4);  // hangs free
        if (falling)
            play.AddFalling(tBall{});
        Shoot(90, 1);
        FlyToRest();
        EXPECT_EQ(Game.Field[1][5].Present, !falling);
        EXPECT_EQ(Game.Score, falling ? 4 : 0);
        EXPECT_EQ(InvariantBroken(Game), "");
    }
}

TEST_F(MatchingTest, CellCentreStartsTheHop)
{
    Game.CeilingShift = 1;
    Game.Field[9][16].DX = 3;
    play.SetCellCentre(9, 16);
    const tBall& cell = Game.Field[9][16];
    EXPECT_DOUBLE_EQ(cell.X, 293);
    EXPECT_DOUBLE_EQ(cell.Y, Round(RowPitch * 16) + 53);
    EXPECT_DOUBLE_EQ(cell.DX, 0);
    EXPECT_DOUBLE_EQ(cell.DY, -2);
}

TEST_F(MatchingTest, FallingBallHopsThenFallsFaster)
{
    Put(1, 1, 2);
    play.SetCellCentre(1, 1);
    play.AddFalling(Game.Field[1][1]);
    const double expectedY[] = {51, 49.7, 49.1, 49.2, 50};
    for (double y : expectedY) {
        play.FallStep();
        EXPECT_NEAR(Game.FallingBalls.front().Y, y, 1e-9);
        EXPECT_DOUBLE_EQ(Game.FallingBalls.front().X, 21);
    }
}

TEST_F(MatchingTest, FallStepErasesEveryBallBeforeDrawingAny)
{
    for (int column = 1; column <= 3; ++column) {
        Put(column, 1, column);
        play.SetCellCentre(column, 1);
        play.AddFalling(Game.Field[column][1]);
    }
    play.FallStep();
    const std::vector<Kind> kinds = view.Kinds();
    const std::vector<Kind> expected = {Kind::Erase,    Kind::Erase,    Kind::Erase,
                                        Kind::DrawShot, Kind::DrawShot, Kind::DrawShot};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(view.calls[3].color, 3);  // newest first
}

TEST_F(MatchingTest, ListIsReleasedOnceEveryBallHasPassedTheLine)
{
    Put(1, 1, 2);
    play.SetCellCentre(1, 1);
    play.AddFalling(Game.Field[1][1]);
    for (int step = 1; step <= 41; ++step)
        play.FallStep();
    EXPECT_GT(Game.FallingBalls.front().Y, 529);

    // A newer ball keeps the older one in the list until it is below too.
    Put(2, 1, 3);
    play.SetCellCentre(2, 1);
    play.AddFalling(Game.Field[2][1]);
    for (int step = 1; step <= 41; ++step) {
        play.FallStep();
        ASSERT_EQ(Game.FallingBalls.size(), 2u) << "step " << step;
    }
    view.calls.clear();
    play.FallStep();
    EXPECT_TRUE(Game.FallingBalls.empty());
    EXPECT_EQ(view.calls.back().kind, Kind::Redraw);
}

TEST_F(MatchingTest, EmptyFallStepChangesNothingUntilThePlayIsDecided)
{
    play.FallStep();
    EXPECT_FALSE(Game.GameFinished);
    EXPECT_TRUE(view.calls.empty());
    Game.GameFinishing = true;
    play.FallStep();
    EXPECT_TRUE(Game.GameFinished);
}

TEST_F(MatchingTest, BallsFarOutOfSightStopMoving)
{
    // A ball that waits for newer ones to leave must not run off towards
    // positions no integer can hold. A new ball comes every 30 steps, so the
    // list is never let go. The play draws nowhere: a record of every step would only slow it.
    Put(1, 1, 2);
    NullPlayView nowhere;
    Play unseen(nowhere, sounds, random, messages);
    PlayAccess::Game(unseen) = Game;
    unseen.SetCellCentre(1, 1);
    const tBall fresh = unseen.State().Field[1][1];
    for (int step = 0; step < 5000; ++step) {
        if (step % 30 == 0)
            unseen.AddFalling(fresh);
        unseen.FallStep();
    }
    ASSERT_FALSE(unseen.State().FallingBalls.empty());
    EXPECT_LT(unseen.State().FallingBalls.back().Y, 4200);
    EXPECT_GT(unseen.State().FallingBalls.back().Y, 630);
}

}  // namespace
