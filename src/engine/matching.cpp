// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "engine/play.h"
#include "engine/geometry.h"

namespace {

// Added to a ball's colour while the same-colour search has been there.
constexpr int VisitedMark = 6;

// A falling ball starts with a small hop and gains this much speed each step.
constexpr double HopSpeed = -2;
constexpr double FallAcceleration = 0.7;

// The list is let go once every ball in it is below this line.
constexpr double ReleaseLine = 529;

// Far below the picture a ball needs no further move; this keeps a ball that
// waits for newer ones to leave from running off to absurd positions.
constexpr double OutOfSight = 4000;

bool IsGridCell(int column, int row)
{
    return column >= 1 && column <= FieldColumns && row >= 1 && row <= FieldRows;
}

}  // namespace

void Play::Visit(int c, int r)
{
    tBall& cell = Game.Field[c][r];
    cell.Color += VisitedMark;
    Game.MatchCount += 1;
    const int colour = cell.Color - VisitedMark;

    const int side = SideColumn(c, r);
    const CellPos order[] = {{c, r - 1}, {side, r - 1}, {side, r + 1}, {c - 1, r}, {c + 1, r}, {c, r + 1}};
    for (const CellPos& n : order) {
        if (!Game.InField(n.column, n.row))
            continue;
        const tBall& other = Game.Field[n.column][n.row];
        if (other.Present && other.Color == colour)
            Visit(n.column, n.row);
    }
    Game.GroupList.push_back({c, r});
}

void Play::Spread(int c, int r)
{
    const tBall& cell = Game.Field[c][r];
    if (!cell.Present || !cell.Linked)
        return;

    const int side = SideColumn(c, r);
    const CellPos order[] = {{c, r - 1}, {c + 1, r}, {c - 1, r}, {side, r - 1}, {side, r + 1}, {c, r + 1}};
    for (const CellPos& n : order) {
        if (!Game.InField(n.column, n.row))
            continue;
        tBall& other = Game.Field[n.column][n.row];
        if (other.Present && !other.Linked) {
            other.Linked = true;
            Spread(n.column, n.row);
        }
    }
}

// Takes a ball out of the grid and sends a copy of it falling.
void Play::RemoveToFalling(int column, int row)
{
    SetCellCentre(column, row);
    tBall& cell = Game.Field[column][row];
    AddFalling(cell);
    View().EraseBall(cell.X, cell.Y);
    cell.Present = false;
    Game.CountOff(cell.Color);
}

void Play::CollectGroup(int column, int row)
{
    Game.GroupList.clear();
    Game.MatchCount = 0;
    if (!Game.InField(column, row) || !Game.Field[column][row].Present)
        return;
    Visit(column, row);
}

void Play::BurstGroup()
{
    const bool bursts = Game.MatchCount >= 3;
    if (bursts) {
        Game.Score += 10 + 7 * (Game.MatchCount - 3);
        Sounds().Play(SoundEffect::Burst, Game.MatchCount);
    }

    // The placed ball was completed last, so it leads.
    for (auto it = Game.GroupList.rbegin(); it != Game.GroupList.rend(); ++it) {
        Game.Field[it->column][it->row].Color -= VisitedMark;
        if (bursts)
            RemoveToFalling(it->column, it->row);
    }
    Game.GroupList.clear();
}

void Play::MarkSupported()
{
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= StoredRows; ++row)
            Game.Field[column][row].Linked = (row == 1);
    for (int column = 1; column <= FieldColumns; ++column)
        Spread(column, 1);
}

void Play::DropUnsupported()
{
    // Row 16 is left out: a ball there never falls for want of support.
    int dropped = 0;
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= StoredRows; ++row) {
            const tBall& cell = Game.Field[column][row];
            if (cell.Present && !cell.Linked) {
                Game.Score += 4;
                RemoveToFalling(column, row);
                ++dropped;
            }
        }
    if (dropped > 0)
        Sounds().Play(SoundEffect::Fall, dropped);
}

void Play::SetCellCentre(int column, int row)
{
    if (!IsGridCell(column, row))
        return;
    tBall& cell = Game.Field[column][row];
    const PixelPos corner = Game.CellToPixel(column, row);
    cell.X = corner.x + 16;
    cell.Y = corner.y + 16;
    cell.DX = 0;
    cell.DY = HopSpeed;
}

void Play::AddFalling(const tBall& ball) { Game.FallingBalls.push_front(ball); }

void Play::ClearFalling() { Game.FallingBalls.clear(); }

void Play::FallStep()
{
    if (Game.FallingBalls.empty()) {
        if (Game.GameFinishing)
            Game.GameFinished = true;
        return;
    }

    // Everything is erased before anything is drawn, so that no ball wipes out
    // another's new picture.
    bool allBelow = true;
    for (const tBall& ball : Game.FallingBalls) {
        View().EraseBall(ball.X, ball.Y);
        allBelow = allBelow && ball.Y > ReleaseLine;
    }
    for (tBall& ball : Game.FallingBalls) {
        const bool moving = ball.Y <= OutOfSight;
        if (moving)
            ball.Y += ball.DY;
        View().DrawShot(ball);
        if (moving)
            ball.DY += FallAcceleration;
    }

    if (allBelow) {
        View().RedrawPlayScreen();
        ClearFalling();
    }
}
