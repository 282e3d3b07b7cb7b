// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include "engine/game_drive.h"
#include "engine/game_state.h"
#include "engine/geometry.h"
#include "engine/services.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

// A simple player that plays a map file to its end through the engine's own operations, the way the game
// loop drives them: fire, then one GameStep and one FallStep per tick.
//
// The aimed player tries every gun angle the arrow keys reach (10, 15, ... 170 degrees) on a copy of the
// play, flies the shot to rest there and takes the best landing: most balls removed (burst and dropped);
// with no burst, most same-coloured neighbours of the placed ball, then the highest row; a shot that costs
// a chance only when nothing else is left. Equal angles are drawn by lot. It never looks at the waiting ball,
// and its hand is not steady: the gun ends up to AimSlack degrees off the chosen angle, so shots that need
// a precise angle (narrow gaps, bank shots) miss now and then. The random player fires at an angle drawn
// from the same set.
namespace levelbot {

enum class Player { Aimed, Random };

constexpr int AimSlack = 3;
constexpr int BurstValue = 1000;  // per ball removed; more than any landing without a burst

struct PlayResult {
    bool won = false;
    int shots = 0;
    int chancesLost = 0;
    int offTheWallOnly = 0;  // aimed shots where only a shot off a side wall could burst anything
};

inline int FieldBalls(const BallGrid& field)
{
    int n = 0;
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= FieldRows; ++row)
            n += field[column][row].Present;
    return n;
}

// How good the landing of the shot fired from before is, as the field now shows it.
inline int LandingValue(const GameDriveState& before)
{
    if (Game.Chances < before.Chances)
        return -1000000;
    const int removed = FieldBalls(before.Field) + 1 - FieldBalls(Game.Field);
    if (removed > 0)
        return BurstValue * removed;
    // No burst: find the new ball and count its partners.
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= FieldRows; ++row) {
            const tBall& cell = Game.Field[column][row];
            if (!cell.Present || before.Field[column][row].Present)
                continue;
            int partners = 0;
            for (const CellPos& next : NeighboursOf(column, row).cells)
                if (InField(next.column, next.row) && Game.Field[next.column][next.row].Present
                    && Game.Field[next.column][next.row].Color == cell.Color)
                    ++partners;
            return 20 * partners - row;
        }
    return 0;
}

inline void TurnGunTo(int angle)
{
    if (angle < Game.GunAngle)
        RotateGun(true, static_cast<int>(Game.GunAngle) - angle);
    else if (angle > Game.GunAngle)
        RotateGun(false, angle - static_cast<int>(Game.GunAngle));
}

struct Aim {
    int angle = 90;
    bool offTheWallOnly = false;  // only a shot off a side wall could burst anything
};

// Tries each angle on a copy of the play. The trial shots draw their waiting colours from a scratch
// source, so the play's own colour sequence does not depend on how many angles were tried.
inline Aim BestAngle(std::mt19937& lot, RandomSource& playRandom)
{
    const GameDriveState saved = Game;
    SeededRandom scratch(1);
    SetRandomSource(&scratch);
    std::vector<int> best;
    int bestValue = 0;
    int bestDirect = -2000000;
    int bestOffTheWall = -2000000;
    for (int angle = 10; angle <= 170; angle += 5) {
        Game.GunAngle = angle;
        Fire();
        const double heading = Game.Shot.DX;
        bool offTheWall = false;
        while (Game.ShotFlying()) {
            GameStep();
            FallStep();
            offTheWall = offTheWall || heading * Game.Shot.DX < 0;
        }
        const int value = LandingValue(saved);
        int& bestOfKind = offTheWall ? bestOffTheWall : bestDirect;
        bestOfKind = std::max(bestOfKind, value);
        if (best.empty() || value > bestValue) {
            best.assign(1, angle);
            bestValue = value;
        } else if (value == bestValue) {
            best.push_back(angle);
        }
        Game = saved;
    }
    SetRandomSource(&playRandom);
    return {best[std::uniform_int_distribution<std::size_t>(0, best.size() - 1)(lot)],
            bestOffTheWall >= BurstValue && bestDirect < BurstValue};
}

// Plays the map file once. The seed fixes the engine's colours and the player's lots.
inline PlayResult PlayMap(const std::string& mapFile, unsigned seed, Player player)
{
    constexpr int TickLimit = 200000;
    SeededRandom playRandom(seed);
    SetRandomSource(&playRandom);
    SetPlayView(nullptr);
    std::mt19937 lot(seed * 2654435761u + 17);
    PlayResult result;
    if (!NewGame(true, mapFile)) {
        SetRandomSource(nullptr);
        return result;
    }
    for (int tick = 0; tick < TickLimit && !Game.GameFinished; ++tick) {
        if (!Game.ShotFlying() && !Game.GameFinishing) {
            int angle = 0;
            if (player == Player::Aimed) {
                const Aim aim = BestAngle(lot, playRandom);
                result.offTheWallOnly += aim.offTheWallOnly;
                const int slack = std::uniform_int_distribution<int>(-AimSlack, AimSlack)(lot);
                angle = std::clamp(aim.angle + slack, 10, 170);
            } else {
                angle = 10 + 5 * std::uniform_int_distribution<int>(0, 32)(lot);
            }
            TurnGunTo(angle);
            Fire();
            ++result.shots;
        }
        GameStep();
        FallStep();
    }
    result.won = Game.GameFinished && Game.GameWon;
    result.chancesLost = 3 - Game.Chances;
    SetRandomSource(nullptr);
    return result;
}

} // namespace levelbot
