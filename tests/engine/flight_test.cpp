// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <cmath>

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

using Kind = RecordingView::Kind;

// One call of MoveShot: the start x and direction, the distance in units, and the x and direction
// that must come out. The bounds are for the ball's centre, so x stays within 21 to 309. A step
// past a bound is folded back by the same amount and the direction flips: 25 - 11 = 14 is 7 short
// of 21 and becomes 28.
struct MirrorCase {
    double x, dx;
    int units;
    double expectedX, expectedDx;
};

TEST(MoveShotTest, MirrorsAtBothWalls)
{
    const MirrorCase cases[] = {
        {25, -1, 11, 28, 1},    // 14 is mirrored at 21
        {305, 1, 11, 302, -1},  // 316 is mirrored at 309
        {32, -1, 11, 21, -1},   // exactly on the bound: no mirror
        {298, 1, 11, 309, 1},  {100, 0.5, 15, 107.5, 0.5},
    };
    for (const MirrorCase& c : cases) {
        tBall ball;
        ball.X = c.x;
        ball.Y = 300;
        ball.DX = c.dx;
        // DY has no wall to meet, so y must change by DY times the units even in a mirrored step:
        // 300 - 0.5 * 11 = 294.5.
        ball.DY = -0.5;
        Play::MoveShot(ball, c.units);
        EXPECT_DOUBLE_EQ(ball.X, c.expectedX) << "from " << c.x;
        EXPECT_DOUBLE_EQ(ball.DX, c.expectedDx) << "from " << c.x;
        EXPECT_DOUBLE_EQ(ball.Y, 300 - 0.5 * c.units) << "from " << c.x;
    }
}

using FlightTest = EngineTest;

TEST_F(FlightTest, StraightUpShotIntoEmptyFieldRestsInRowOneAtTheCeiling)
{
    Shoot(90, 3);
    ASSERT_TRUE(Game.ShotFlying());

    // Far below the field the shot's cell lies beyond the last row.
    play.GameStep();
    EXPECT_DOUBLE_EQ(Game.Shot.Y, 534);
    EXPECT_GT(Game.PixelToCell(Round(Game.Shot.X), Round(Game.Shot.Y)).row, Game.MaxRow());

    // The step made by hand above is counted too, since FlyToRest counts only its own steps. After
    // 44 steps the centre is at 61, still below the limit of 57, so the 45th is the last.
    const int steps = 1 + FlyToRest();
    EXPECT_EQ(steps, 45);  // 545 - 45 * 11 = 50 is the first centre at or above 57
    const tBall& cell = Game.Field[5][1];
    EXPECT_TRUE(cell.Present);
    EXPECT_EQ(cell.Color, 3);
    EXPECT_FALSE(cell.Linked);
    EXPECT_LE(cell.Y, 57);
    EXPECT_GT(cell.Y + 11, 57);
    EXPECT_EQ(FieldBalls(Game), 1);
    EXPECT_EQ(Game.ShotsSinceShift, 1);
    EXPECT_EQ(InvariantBroken(Game), "");
    EXPECT_FALSE(Game.GameFinishing);
}

// A flight step makes exactly two drawing calls. The erase has to come first: the two places are
// 11 pixels apart and the ball is 32 wide, so erasing afterwards would cut into the ball just
// drawn.
TEST_F(FlightTest, FlightStepErasesTheOldPlaceAndDrawsTheNew)
{
    Shoot(90, 1);
    play.GameStep();
    ASSERT_EQ(view.calls.size(), 2u);
    EXPECT_EQ(view.calls[0].kind, Kind::Erase);
    EXPECT_DOUBLE_EQ(view.calls[0].y, 545);
    EXPECT_EQ(view.calls[1].kind, Kind::DrawShot);
    EXPECT_DOUBLE_EQ(view.calls[1].y, 534);
    EXPECT_EQ(view.calls[1].color, 1);
}

TEST_F(FlightTest, PlacementRedrawsThenKeepsTheFieldAsBackground)
{
    Shoot(90, 1);
    FlyToRest();
    const std::vector<Kind> kinds = view.Kinds();
    ASSERT_GE(kinds.size(), 2u);
    // Only the last two calls belong to the placement; the erase and draw pairs of the flight come
    // before them. The single Redraw counted below shows that no flight step redraws the whole
    // screen.
    EXPECT_EQ(kinds[kinds.size() - 2], Kind::Redraw);
    EXPECT_EQ(kinds.back(), Kind::KeepField);
    EXPECT_EQ(view.Count(Kind::Redraw), 1);
}

TEST_F(FlightTest, CeilingStopsTheShotAtEveryShift)
{
    // The lowest resting centre for each shift from 0 to 14. Neighbouring limits are 27 or 28
    // pixels apart, one row pitch in whole pixels.
    const int limits[] = {57, 85, 113, 140, 168, 196, 224, 251, 279, 307, 334, 362, 390, 418, 445};
    for (int shift = 0; shift <= 14; ++shift) {
        // SetUp replaces the whole game state, so it must run before the shift is set or the shift
        // would be lost.
        SetUp();
        Game.CeilingShift = static_cast<std::uint8_t>(shift);
        Shoot(90, 2);
        FlyToRest();
        const tBall& cell = Game.Field[5][1];
        ASSERT_TRUE(cell.Present) << "shift " << shift;
        EXPECT_LE(cell.Y, limits[shift]) << "shift " << shift;
        // Together with the check above this pins the stop to the first step that reaches the
        // limit, because a step is 11 units long: one step earlier the centre was still below it.
        EXPECT_GT(cell.Y + 11, limits[shift]) << "shift " << shift;
    }
}

// The limit is 1.8 * 16 = 28.8 pixels between centres. The slanted cases scale a 3-4-5 triangle:
// (17.28, 23.04) is 28.8 long and touches, (17.34, 23.12) is 28.9 long and does not.
struct TouchCase {
    int column, row;  // the tested ball
    double dx, dy;    // the shot's centre relative to the ball's
    bool touches;
};

TEST_F(FlightTest, BallWithinOnePointEightRadiiTouches)
{
    const TouchCase cases[] = {
        {5, 1, 0, 28.8, true},  {5, 1, 0, 28.9, false},      {5, 3, -28.8, 0, true},
        {5, 3, 28.9, 0, false}, {5, 3, -17.28, 23.04, true}, {5, 3, 17.34, 23.12, false},
    };
    for (const TouchCase& t : cases) {
        SetUp();
        Put(t.column, t.row, 4);
        const PixelPos corner = Game.CellToPixel(t.column, t.row);
        // CellToPixel gives the cell's top left corner; adding the radius of 16 gives the centre
        // that the offsets are measured from.
        Game.Shot.X = corner.x + 16 + t.dx;
        Game.Shot.Y = corner.y + 16 + t.dy;
        const CellPos own = Game.PixelToCell(Round(Game.Shot.X), Round(Game.Shot.Y));
        // TouchesBall also answers false when the shot's own cell is outside the field, so this
        // makes sure that a false below comes from the distance alone.
        ASSERT_TRUE(Game.InField(own.column, own.row));
        EXPECT_EQ(play.TouchesBall(t.column, t.row, own.column, own.row), t.touches)
            << t.column << "," << t.row << " at " << t.dx << "," << t.dy;
    }
}

TEST_F(FlightTest, NothingOutsideTheFieldTouches)
{
    // A ball right at the shot, but the shot's own cell is below the last row.
    Put(5, 16, 1);
    // The ball's centre is at (165, 469), only 10 pixels away, so distance alone would count as a
    // touch.
    Game.Shot.X = 165;
    Game.Shot.Y = 479;
    const CellPos own = Game.PixelToCell(165, 479);
    EXPECT_EQ(own.row, 17);
    EXPECT_FALSE(play.TouchesBall(5, 16, own.column, own.row));

    // Column 10 of an even row only exists in the array.
    Put(10, 2, 1);
    // The cell's centre would be at (325, 81), 16 pixels from the shot and well within reach, but
    // even rows end at column 9.
    Game.Shot.X = 309;
    Game.Shot.Y = 81;
    EXPECT_FALSE(play.TouchesBall(10, 2, 9, 2));

    // Neighbours past the edges are refused before the grid is read.
    EXPECT_FALSE(play.TouchesBall(0, 1, 1, 1));
    EXPECT_FALSE(play.TouchesBall(11, 1, 10, 1));
    EXPECT_FALSE(play.TouchesBall(1, 0, 1, 1));
    EXPECT_FALSE(play.TouchesBall(1, 17, 1, 16));
}

// Fire during a flight starts no new shot but sets MoveUnits to 15. The step that uses it puts the
// value back to 11, so y runs 534, 519, 508.
TEST_F(FlightTest, RefusedFireMakesOnlyTheNextStepFifteenUnits)
{
    Shoot(90, 1);
    play.GameStep();
    play.Fire();
    EXPECT_EQ(Game.MoveUnits, 15);
    play.GameStep();
    EXPECT_DOUBLE_EQ(Game.Shot.Y, 545 - 11 - 15);
    play.GameStep();
    EXPECT_DOUBLE_EQ(Game.Shot.Y, 545 - 11 - 15 - 11);
    EXPECT_EQ(InvariantBroken(Game), "");
}

TEST_F(FlightTest, ShotsBounceBetweenTheWalls)
{
    for (double angle : {20.0, 160.0}) {
        SetUp();
        Shoot(angle, 2);
        // A negative product of this and a later DX means that the horizontal direction has
        // reversed, whichever wall was met first.
        const double firstDx = Game.Shot.DX;
        bool turned = false;
        while (Game.ShotFlying()) {
            play.GameStep();
            // The last step may place the ball, so the wall bounds are checked only while the shot
            // is still in flight.
            if (Game.ShotFlying()) {
                EXPECT_GE(Game.Shot.X, 21);
                EXPECT_LE(Game.Shot.X, 309);
                turned = turned || Game.Shot.DX * firstDx < 0;
            }
        }
        EXPECT_TRUE(turned) << "angle " << angle;
        EXPECT_EQ(FieldBalls(Game), 1) << "angle " << angle;
    }
}

TEST_F(FlightTest, ShotComingToRestInATakenCellIsLost)
{
    // A straight-up shot passes the low ball while its own cell is below the
    // field, then finds itself inside that ball's cell.
    const struct {
        // A lost shot costs 100 points, but the score does not go below zero: 250 becomes 150,
        // while 60 and 100 both become 0.
        int scoreBefore, scoreAfter;
    } scores[] = {{60, 0}, {100, 0}, {250, 150}};
    for (const auto& s : scores) {
        SetUp();
        // Both start above zero so that their return to zero can be seen. With shift 2 the last
        // row is 14, which puts the ball below at the very bottom of the field, its centre at y
        // 469.
        Game.CeilingShift = 2;
        Game.ShotsSinceShift = 7;
        Game.Score = s.scoreBefore;
        Put(5, 14, 4);
        Shoot(90, 3);
        // Taken after Shoot, which has already counted the fired ball, so the loss must lower the
        // count by exactly one.
        const int countBefore = Game.ColorCount[3];
        FlyToRest();
        EXPECT_EQ(Game.Chances, 2);
        EXPECT_EQ(Game.Score, s.scoreAfter);
        EXPECT_EQ(Game.CeilingShift, 0);
        EXPECT_EQ(Game.ShotsSinceShift, 0);
        EXPECT_EQ(Game.ColorCount[3], countBefore - 1);
        EXPECT_EQ(FieldBalls(Game), 1);
        EXPECT_TRUE(Game.Field[5][14].Present);
        EXPECT_EQ(Game.Field[5][14].Color, 4);
        EXPECT_EQ(InvariantBroken(Game), "");
        const std::vector<Kind> kinds = view.Kinds();
        EXPECT_EQ(kinds[kinds.size() - 2], Kind::Redraw);
        EXPECT_EQ(kinds.back(), Kind::KeepField);
    }
}

}  // namespace
