// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

using Kind = RecordingView::Kind;

class PushDownTest : public EngineTest {
protected:
    // Lands one shot fired straight up after shotsBefore placed shots since the last push-down.
    void PlaceShotAfter(int shotsBefore, int color)
    {
        Game.ShotsSinceShift = shotsBefore;
        Shoot(90, color);
        FlyToRest();
    }
};

TEST_F(PushDownTest, TenthPlacedShotLowersTheMassOneRow)
{
    Put(1, 1, 4);
    Put(2, 14, 4);  // the lowest row that is safe at shift 0
    Game.Score = 30;
    PlaceShotAfter(9, 1);
    EXPECT_EQ(Game.CeilingShift, 1);
    EXPECT_EQ(Game.ShotsSinceShift, 0);
    EXPECT_EQ(Game.CellToPixel(1, 1).y + 16, 81);
    EXPECT_EQ(Game.Chances, 3);
    EXPECT_EQ(Game.Score, 30);
    EXPECT_EQ(FieldBalls(Game), 3);
    // The push-down redraws, then the placement redraws and keeps the field.
    const std::vector<Kind> kinds = view.Kinds();
    const std::vector<Kind> tail(kinds.end() - 3, kinds.end());
    EXPECT_EQ(tail, (std::vector<Kind>{Kind::Redraw, Kind::Redraw, Kind::KeepField}));
}

TEST_F(PushDownTest, OnlyEveryTenthShotPushesAndRestartsTheCount)
{
    const struct {
        int shotsBefore;
        int shiftBefore;
        int shiftAfter;
        int shotsAfter;
    } cases[] = {
        {8, 0, 0, 9},    // the ninth shot does not push
        {9, 0, 1, 0},    // the tenth does
        {9, 14, 14, 0},  // at the lowest shift only the count starts again
        {0, 3, 3, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        Game.CeilingShift = static_cast<std::uint8_t>(c.shiftBefore);
        PlaceShotAfter(c.shotsBefore, 1);
        EXPECT_EQ(Game.CeilingShift, c.shiftAfter) << c.shotsBefore << " shots at shift " << c.shiftBefore;
        EXPECT_EQ(Game.ShotsSinceShift, c.shotsAfter) << c.shotsBefore << " shots at shift " << c.shiftBefore;
        EXPECT_EQ(Game.Chances, 3);
    }
}

TEST_F(PushDownTest, TenthShotWithBallsInDangerRowsCostsAChance)
{
    // At shift 5 the push-down makes rows 10..16 the danger rows.
    Game.CeilingShift = 5;
    Game.Score = 60;
    Put(1, 9, 2);
    Put(1, 10, 3);
    Put(4, 11, 3);
    PlaceShotAfter(9, 1);
    EXPECT_EQ(Game.Chances, 2);
    EXPECT_EQ(Game.Score, 0);
    EXPECT_EQ(Game.CeilingShift, 0);
    EXPECT_EQ(Game.ShotsSinceShift, 0);
    EXPECT_TRUE(Game.Field[1][9].Present);
    EXPECT_FALSE(Game.Field[1][10].Present);
    EXPECT_FALSE(Game.Field[4][11].Present);
    EXPECT_TRUE(Game.Field[5][1].Present);
    // They vanish: no points, no falling.
    EXPECT_TRUE(Game.FallingBalls.empty());
    EXPECT_EQ(InvariantBroken(Game), "");
}

struct DangerCase {
    int shift;
    int row;  // the lowest ball
    bool penalty;
};

TEST_F(PushDownTest, DangerRowsStartAtTheLowestRowOfTheLoweredField)
{
    const DangerCase cases[] = {
        {0, 14, false}, {0, 15, true},  {0, 16, true}, {5, 9, false},
        {5, 10, true},  {13, 1, false}, {13, 2, true},
    };
    for (const DangerCase& c : cases) {
        SetUp();
        Game.CeilingShift = static_cast<std::uint8_t>(c.shift);
        Game.Score = 500;
        Put(1, 1, 0);
        Put(3, c.row, 5);
        if (c.row % 2 == 0)
            Put(10, c.row, 5);  // outside the field, yet cleared with its row
        play.PushDown();
        EXPECT_EQ(Game.Chances, c.penalty ? 2 : 3) << "shift " << c.shift << " row " << c.row;
        EXPECT_EQ(Game.Score, c.penalty ? 400 : 500) << "shift " << c.shift << " row " << c.row;
        EXPECT_EQ(Game.CeilingShift, c.penalty ? 0 : c.shift + 1) << "shift " << c.shift;
        EXPECT_EQ(Game.Field[3][c.row].Present, !c.penalty) << "shift " << c.shift << " row " << c.row;
        if (c.row % 2 == 0) {
            EXPECT_EQ(Game.Field[10][c.row].Present, !c.penalty) << "shift " << c.shift << " row " << c.row;
        }
        EXPECT_TRUE(Game.Field[1][1].Present);
        EXPECT_EQ(InvariantBroken(Game), "");
        EXPECT_EQ(view.Kinds(), std::vector<Kind>{Kind::Redraw});
    }
}

TEST_F(PushDownTest, PenaltyLeavesBallsHangingUntilTheNextSweep)
{
    // Column 1 down to row 14, then along row 15; (5, 14) hangs from (5, 15).
    for (int row = 1; row <= 14; ++row)
        Put(1, row, row % 6);
    for (int column = 1; column <= 5; ++column)
        Put(column, 15, 1);
    Put(5, 14, 2);
    play.PushDown();
    EXPECT_EQ(Game.Chances, 2);
    EXPECT_TRUE(Game.Field[5][14].Present);
    EXPECT_TRUE(Game.FallingBalls.empty());
    EXPECT_EQ(InvariantBroken(Game), "");

    play.MarkSupported();
    play.DropUnsupported();
    EXPECT_FALSE(Game.Field[5][14].Present);
    EXPECT_TRUE(Game.Field[1][14].Present);
}

TEST_F(PushDownTest, AtShiftFourteenOnlyTheScreenChanges)
{
    Game.CeilingShift = 14;
    Put(1, 1, 0);
    Put(2, 2, 1);
    const GameDriveState before = Game;
    play.PushDown();
    EXPECT_EQ(Game.CeilingShift, 14);
    EXPECT_EQ(Game.Chances, before.Chances);
    EXPECT_EQ(Game.Score, before.Score);
    EXPECT_TRUE(Game.Field[2][2].Present);
    EXPECT_EQ(view.Kinds(), std::vector<Kind>{Kind::Redraw});
}

TEST_F(PushDownTest, PlayIsWonWhenTheLastBallsBurstWithChancesLeft)
{
    Game.Chances = 2;
    Put(5, 1, 2);
    Put(6, 1, 2);
    Shoot(90, 2);
    FlyToRest();
    EXPECT_EQ(FieldBalls(Game), 0);
    EXPECT_EQ(TotalCount(Game), 2);
    EXPECT_TRUE(Game.GameFinishing);
    EXPECT_TRUE(Game.GameWon);
    EXPECT_FALSE(Game.GameFinished);

    // Fire launches nothing once the play is decided.
    play.Fire();
    EXPECT_FALSE(Game.ShotFlying());

    // The ball from row 1 (y 53) is below 529 after 41 steps; the 42nd lets the
    // list go and the 43rd finds it empty.
    for (int step = 1; step <= 42; ++step) {
        play.FallStep();
        ASSERT_FALSE(Game.GameFinished) << "step " << step;
    }
    EXPECT_TRUE(Game.FallingBalls.empty());
    play.FallStep();
    EXPECT_TRUE(Game.GameFinished);
}

TEST_F(PushDownTest, PlayIsLostWhenTheLastChanceGoesAsTheFieldEmpties)
{
    // The tenth shot bursts the pair above it; the ball in row 16 never falls
    // as unsupported and is taken by the push-down with the last chance.
    Game.Chances = 1;
    Put(5, 1, 2);
    Put(6, 1, 2);
    Put(1, 16, 4);
    PlaceShotAfter(9, 2);
    EXPECT_EQ(FieldBalls(Game), 0);
    EXPECT_EQ(TotalCount(Game), 2);
    EXPECT_EQ(Game.Chances, 0);
    EXPECT_TRUE(Game.GameFinishing);
    EXPECT_FALSE(Game.GameWon);
}

TEST_F(PushDownTest, LosingTheLastShotLosesThePlay)
{
    Game.Chances = 1;
    Game.CeilingShift = 2;
    Put(5, 14, 4);
    Shoot(90, 3);
    FlyToRest();
    EXPECT_EQ(Game.Chances, 0);
    EXPECT_TRUE(Game.GameFinishing);
    EXPECT_FALSE(Game.GameWon);
}

TEST_F(PushDownTest, NoDecisionWhileTheShotFlies)
{
    // The flying ball is counted, so the total never drops to 2 in flight.
    Game.Chances = 1;
    Shoot(90, 3);
    for (int step = 0; step < 10; ++step) {
        play.GameStep();
        EXPECT_GE(Game.MatchCount, 3);
    }
    EXPECT_TRUE(Game.ShotFlying());
    EXPECT_FALSE(Game.GameFinishing);
    FlyToRest();
    EXPECT_FALSE(Game.GameFinishing);
}

// Both ways of losing a chance, a lost shot and balls pushed into the danger
// rows, cost the same: 100 points but never below 0, the ceiling back to the
// top and the count towards the next push-down restarted.
TEST_F(PushDownTest, LosingAChanceCostsAHundredPointsAndNeverGoesBelowZero)
{
    const struct {
        int score;
        int expected;
    } cases[] = {{250, 150}, {100, 0}, {30, 0}, {0, 0}};
    for (const auto& c : cases) {
        Game.Score = c.score;
        Game.Chances = 2;
        Game.CeilingShift = 5;
        Game.ShotsSinceShift = 7;
        play.LoseChance();
        EXPECT_EQ(Game.Score, c.expected) << c.score;
        EXPECT_EQ(Game.Chances, 1);
        EXPECT_EQ(Game.CeilingShift, 0);
        EXPECT_EQ(Game.ShotsSinceShift, 0);
    }
}

}  // namespace
