// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "analysis/level_bot.h"

#include "engine/game_drive.h"
#include "engine/game_state.h"
#include "engine/geometry.h"
#include "engine/services.h"

#include <algorithm>
#include <random>
#include <vector>

namespace levelbot {

namespace {

int FieldBalls(const BallGrid& field)
{
    int n = 0;
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= FieldRows; ++row)
            n += field[column][row].Present;
    return n;
}

// How good the landing of the shot fired from before is, as the field now shows it.
int LandingValue(const GameDriveState& before)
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
                if (InField(next.column, next.row) && Game.Field[next.column][next.row].Present &&
                    Game.Field[next.column][next.row].Color == cell.Color)
                    ++partners;
            return 20 * partners - row;
        }
    return 0;
}

void TurnGunTo(int angle)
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
Aim BestAngle(std::mt19937& lot, RandomSource& playRandom)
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

template <typename StartPlay> PlayResult Play(StartPlay startPlay, unsigned seed, Player player)
{
    constexpr int TickLimit = 200000;
    SeededRandom playRandom(seed);
    SetRandomSource(&playRandom);
    SetPlayView(nullptr);
    std::mt19937 lot(seed * 2654435761u + 17);
    PlayResult result;
    if (!startPlay()) {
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

}  // namespace

PlayResult PlayMap(const std::string& mapFile, unsigned seed, Player player)
{
    return Play([&] { return NewGame(true, mapFile); }, seed, player);
}

PlayResult PlayGrid(const BallGrid& grid, unsigned seed, Player player)
{
    return Play([&] { return NewGameOfGrid(grid); }, seed, player);
}

}  // namespace levelbot
