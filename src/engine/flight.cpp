// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <cmath>

#include "engine/play.h"
#include "engine/geometry.h"

namespace {

// Ball centres stay between the walls: x 21..309.
constexpr double LeftBound = 21;
constexpr double RightBound = 309;

// A ball stops a shot whose centre comes within 1.8 radii of its own.
constexpr double TouchDistance = 1.8 * 16;

// However fast the shot moves, the look-ahead sees one normal step.
constexpr int NormalUnits = 11;

constexpr int ShotsPerPush = 10;

CellPos CellOfCentre(const tBall& ball, int ceilingShift)
{
    return PixelToCell(Round(ball.X), Round(ball.Y), ceilingShift);
}

}  // namespace

bool Play::ReachedCeiling() const
{
    const int ceilingTop = Game.CellToPixel(1, 0).y;
    return Game.Shot.Y <= ceilingTop + 48;
}

// The cells the shot may lean against: the one it is about to enter, the two
// above its own cell and the two beside it. Cells below are never tested.
bool Play::ComesToRest(CellPos here, CellPos ahead) const
{
    if (ReachedCeiling())
        return true;
    const int c = here.column;
    const int r = here.row;
    const int aboveSide = SideColumn(c, r);
    return TouchesBall(ahead.column, ahead.row, c, r) || TouchesBall(c, r - 1, c, r) ||
        TouchesBall(aboveSide, r - 1, c, r) || TouchesBall(c - 1, r, c, r) || TouchesBall(c + 1, r, c, r);
}

void Play::PlaceShot(CellPos cell)
{
    Game.Field[cell.column][cell.row] = Game.Shot;
    Game.Field[cell.column][cell.row].Linked = false;
    Game.Shot.Present = false;
    Sounds().Play(SoundEffect::Stuck, 0);

    CollectGroup(cell.column, cell.row);
    BurstGroup();
    // Loose balls are swept only while something is falling, from this burst
    // or an earlier one; a quiet landing leaves them hanging.
    if (!Game.FallingBalls.empty()) {
        MarkSupported();
        DropUnsupported();
    }

    Game.ShotsSinceShift += 1;
    if (Game.ShotsSinceShift >= ShotsPerPush) {
        PushDown();
        Game.ShotsSinceShift = 0;
    }

    View().RedrawPlayScreen();
    View().KeepFieldInBackground();
}

void Play::MoveShot(tBall& ball, int units)
{
    ball.X += units * ball.DX;
    ball.Y += units * ball.DY;
    if (ball.X < LeftBound) {
        ball.X = std::fabs(ball.X - LeftBound) + LeftBound;
        ball.DX = -ball.DX;
    }
    if (ball.X > RightBound) {
        ball.X = 2 * RightBound - ball.X;
        ball.DX = -ball.DX;
    }
}

bool Play::TouchesBall(int a, int b, int c, int r) const
{
    // Both cells are checked before the grid is read: the neighbours of an
    // edge cell lie outside it.
    if (!Game.InField(c, r) || !Game.InField(a, b))
        return false;
    if (!Game.Field[a][b].Present)
        return false;
    const PixelPos corner = Game.CellToPixel(a, b);
    const double dx = Game.Shot.X - (corner.x + 16);
    const double dy = Game.Shot.Y - (corner.y + 16);
    return dx * dx + dy * dy <= TouchDistance * TouchDistance;
}

void Play::LoseShot()
{
    Game.CountOff(Game.Shot.Color);
    LoseChance();
    Game.Shot.Present = false;
    View().RedrawPlayScreen();
    // A lost shot comes to rest too: without this copy the rebuilt background
    // would miss the field balls, and erasing a ball that passes them would
    // cut pieces out of them.
    View().KeepFieldInBackground();
}

void Play::GameStep()
{
    if (!Game.Shot.Present)
        return;

    const double oldX = Game.Shot.X;
    const double oldY = Game.Shot.Y;
    const double oldDX = Game.Shot.DX;
    MoveShot(Game.Shot, Game.MoveUnits);
    if (Game.Shot.DX != oldDX)
        Sounds().Play(SoundEffect::WallBounce, 0);
    tBall ahead = Game.Shot;
    MoveShot(ahead, NormalUnits);
    Game.MoveUnits = NormalUnits;

    const CellPos here = CellOfCentre(Game.Shot, Game.CeilingShift);
    const CellPos next = CellOfCentre(ahead, Game.CeilingShift);
    const bool atRest = ComesToRest(here, next);

    Game.MatchCount = 0;
    if (atRest) {
        if (Game.InField(here.column, here.row) && !Game.Field[here.column][here.row].Present)
            PlaceShot(here);
        else
            LoseShot();
    } else {
        View().EraseBall(oldX, oldY);
        View().DrawShot(Game.Shot);
    }

    EndOfPlayTest();
}
