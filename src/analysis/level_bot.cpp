// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "analysis/level_bot.h"

#include "engine/geometry.h"
#include "engine/play.h"

#include <algorithm>
#include <random>
#include <vector>

namespace levelbot {

namespace {

// Cells are numbered from 1. Every present ball counts, even one in a cell that InField would
// reject.
int FieldBalls(const BallGrid& field)
{
    int n = 0;
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= FieldRows; ++row)
            n += field[column][row].Present;
    return n;
}

// How good the landing of the shot fired from before is, as the field now shows it.
int LandingValue(const GameDriveState& before, const GameDriveState& Game)
{
    // A lost chance is checked first and outweighs whatever the field shows.
    if (Game.Chances < before.Chances)
        return -1000000;
    // The added 1 is the fired ball itself. With 40 balls before and 38 after, 40 + 1 - 38 = 3
    // were removed; a ball that merely sticks leaves 41 and gives 0.
    const int removed = FieldBalls(before.Field) + 1 - FieldBalls(Game.Field);
    if (removed > 0)
        return BurstValue * removed;
    // No burst: find the new ball and count its partners.
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= FieldRows; ++row) {
            const tBall& cell = Game.Field[column][row];
            // The landing cell is the one that is filled now but was empty before the shot.
            if (!cell.Present || before.Field[column][row].Present)
                continue;
            int partners = 0;
            for (const CellPos& next : NeighboursOf(column, row).cells)
                if (Game.InField(next.column, next.row) && Game.Field[next.column][next.row].Present &&
                    Game.Field[next.column][next.row].Color == cell.Color)
                    ++partners;
            // Partners outweigh position, and a greater row number costs a little: two partners in
            // row 5 give 35, none give -5.
            return 20 * partners - row;
        }
    return 0;
}

// RotateGun takes a direction and a positive amount, so the difference is taken from the larger
// side; true lowers the angle. An equal angle makes no call.
void TurnGunTo(Play& play, int angle)
{
    if (angle < play.State().GunAngle)
        play.RotateGun(true, static_cast<int>(play.State().GunAngle) - angle);
    else if (angle > play.State().GunAngle)
        play.RotateGun(false, angle - static_cast<int>(play.State().GunAngle));
}

struct Aim {
    int angle = 90;
    bool offTheWallOnly = false;  // only a shot off a side wall could burst anything
};

// Tries each angle on a copy of the play. The trial shots draw their waiting colours from a scratch
// source, so the play's own colour sequence does not depend on how many angles were tried.
Aim BestAngle(std::mt19937& lot, Play& play)
{
    // This must be a copy, not a reference, since every trial starts again from it.
    const GameDriveState saved = play.State();
    SeededRandom scratch(1);
    // The trial shares the play's view, sounds and messages; PlayOut supplies null ones, so trial
    // shots show nothing.
    Play trial(play.View(), play.Sounds(), scratch, play.Messages());
    std::vector<int> best;
    int bestValue = 0;
    // Both start below the lost-chance value of -1000000, so any real trial replaces them, and a
    // kind never seen cannot pass for a burst.
    int bestDirect = -2000000;
    int bestOffTheWall = -2000000;
    for (int angle = 10; angle <= 170; angle += 5) {
        trial.RestoreState(saved);
        trial.SetGunAngle(angle);
        trial.Fire();
        const double heading = trial.State().Shot.DX;
        bool offTheWall = false;
        while (trial.State().ShotFlying()) {
            trial.GameStep();
            trial.FallStep();
            // The sideways speed changes sign at a side wall, so its product with the launch value
            // turns negative, and the flag then stays set for the rest of the flight.
            offTheWall = offTheWall || heading * trial.State().Shot.DX < 0;
        }
        const int value = LandingValue(saved, trial.State());
        int& bestOfKind = offTheWall ? bestOffTheWall : bestDirect;
        bestOfKind = std::max(bestOfKind, value);
        // The empty test lets the first angle in even with a negative value, which would not beat
        // the starting 0.
        if (best.empty() || value > bestValue) {
            best.assign(1, angle);
            bestValue = value;
        } else if (value == bestValue) {
            best.push_back(angle);
        }
    }
    // Equal best angles are drawn from by lot. The flag is set only if some wall shot reached
    // BurstValue and no direct one did.
    return {best[std::uniform_int_distribution<std::size_t>(0, best.size() - 1)(lot)],
            bestOffTheWall >= BurstValue && bestDirect < BurstValue};
}

// Runs one play from start to end, firing whenever no shot is in flight. If startPlay fails, the
// untouched default result is returned.
template <typename StartPlay>
PlayResult PlayOut(StartPlay startPlay, unsigned seed, Player player)
{
    constexpr int TickLimit = 200000;
    SeededRandom playRandom(seed);
    NullPlayView view;
    NullSoundSink sounds;
    NullMessageSink messages;
    Play play(view, sounds, playRandom, messages);
    // Aiming has its own generator, seeded from the same seed, so its draws leave the play's
    // colours alone. The unsigned product simply wraps.
    std::mt19937 lot(seed * 2654435761u + 17);
    PlayResult result;
    if (!startPlay(play))
        return result;
    // A reference, so the loop sees each tick's changes.
    const GameDriveState& Game = play.State();
    for (int tick = 0; tick < TickLimit && !Game.GameFinished; ++tick) {
        if (!Game.ShotFlying() && !Game.GameFinishing) {
            int angle = 0;
            if (player == Player::Aimed) {
                const Aim aim = BestAngle(lot, play);
                result.offTheWallOnly += aim.offTheWallOnly;
                // The slack makes the aim imperfect; the clamp keeps it within the angles
                // BestAngle tries.
                const int slack = std::uniform_int_distribution<int>(-AimSlack, AimSlack)(lot);
                angle = std::clamp(aim.angle + slack, 10, 170);
            } else {
                // Draws from 33 steps, 10 to 170 in fives, the same set BestAngle tries.
                angle = 10 + 5 * std::uniform_int_distribution<int>(0, 32)(lot);
            }
            TurnGunTo(play, angle);
            play.Fire();
            ++result.shots;
        }
        play.GameStep();
        play.FallStep();
    }
    // A play stopped by TickLimit is not finished and so counts as not won.
    result.won = Game.GameFinished && Game.GameWon;
    // A play starts with 3 chances, so 1 left means 2 lost.
    result.chancesLost = 3 - Game.Chances;
    return result;
}

}  // namespace

PlayResult PlayMap(const std::string& mapFile, unsigned seed, Player player)
{
    return PlayOut([&](Play& play) { return play.NewGame(true, mapFile); }, seed, player);
}

PlayResult PlayGrid(const BallGrid& grid, unsigned seed, Player player)
{
    return PlayOut([&](Play& play) { return play.NewGameOfGrid(grid); }, seed, player);
}

}  // namespace levelbot
