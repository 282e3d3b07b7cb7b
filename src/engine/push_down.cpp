// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "engine/play.h"
#include "engine/geometry.h"

namespace {

// Lower than this the ceiling does not go.
constexpr int DeepestShift = 14;

constexpr int Penalty = 100;

// The field holds the loaded and the waiting ball and nothing else.
constexpr int GunBallsOnly = 2;

}  // namespace

bool Play::AnyBallFrom(int firstRow) const
{
    for (int row = firstRow; row <= FieldRows; ++row)
        for (int column = 1; column <= FieldColumns; ++column)
            if (Game.Field[column][row].Present)
                return true;
    return false;
}

// The balls in the danger rows vanish on the spot: they earn nothing and do not fall.
void Play::ClearRowsFrom(int firstRow)
{
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = firstRow; row <= FieldRows; ++row) {
            tBall& cell = Game.Field[column][row];
            if (cell.Present) {
                cell.Present = false;
                Game.CountOff(cell.Color);
            }
        }
}

void Play::LoseChance()
{
    Game.Score -= Penalty;
    if (Game.Score <= 0)
        Game.Score = 0;
    Game.Chances -= 1;
    Game.CeilingShift = 0;
    Game.ShotsSinceShift = 0;
    Sounds().Play(SoundEffect::LostChance, 0);
}

void Play::PushDown()
{
    if (Game.CeilingShift < DeepestShift) {
        Game.CeilingShift += 1;
        Sounds().Play(SoundEffect::PushDown, 0);
        // The danger rows start with the lowest row still inside the lowered field.
        const int firstDangerRow = Game.PixelToCell(16, 437).row + 1;
        if (AnyBallFrom(firstDangerRow)) {
            ClearRowsFrom(firstDangerRow);
            LoseChance();
        }
    }
    View().RedrawPlayScreen();
}

void Play::EndOfPlayTest()
{
    Game.MatchCount = Game.ColorTotal();
    if (Game.MatchCount <= GunBallsOnly || Game.Chances <= 0) {
        const bool justDecided = !Game.GameFinishing;
        Game.GameWon = Game.Chances > 0;
        Game.GameFinishing = true;
        if (justDecided)
            Sounds().Play(Game.GameWon ? SoundEffect::MapWon : SoundEffect::MapLost, 0);
    }
}
