// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>

#include "engine/geometry.h"
#include "engine/play.h"
#include "support/play_access.h"

// What must hold in every play, shared by the tests, the soak benchmark and the fuzz targets. Each
// looks at the play it is given.

inline int TotalCount(const GameDriveState& Game)
{
    return std::accumulate(Game.ColorCount.begin(), Game.ColorCount.end(), 0);
}

inline int FieldBalls(const GameDriveState& Game)
{
    int n = 0;
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= FieldRows; ++row)
            n += Game.Field[column][row].Present;
    return n;
}

// For each colour: field balls, the loaded and the waiting ball, a flying shot.
inline std::string InvariantBroken(const GameDriveState& Game)
{
    std::array<int, ColorKinds> present{};
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= FieldRows; ++row) {
            const tBall& cell = Game.Field[column][row];
            if (cell.Present && cell.Color >= 0 && cell.Color < ColorKinds)
                present[cell.Color] += 1;
        }
    for (int c = 0; c < ColorKinds; ++c) {
        const int expected = present[c] + (Game.LoadedColor == c) + (Game.NextColor == c) +
            (Game.ShotFlying() && Game.ShotColor() == c);
        if (Game.ColorCount[c] != expected)
            return "colour " + std::to_string(c) + ": counted " + std::to_string(Game.ColorCount[c]) +
                ", present " + std::to_string(expected);
    }
    return {};
}

// A play may not outlast this many game-loop ticks (about an hour at 19 ms).
inline constexpr int TickLimit = 200000;
inline constexpr int AutoFireTicks = 250;

// What must hold after every tick, whatever the player does. A loaded map may have put balls
// outside the field (strayBallsAllowed); a random one never does.
inline std::string TickBroken(const GameDriveState& Game, bool strayBallsAllowed = false)
{
    std::string broken = InvariantBroken(Game);
    if (!broken.empty())
        return broken;
    if (Game.Score < 0)
        return "negative score";
    if (!Game.GroupList.empty())
        return "group list left behind";
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= FieldRows; ++row) {
            const tBall& cell = Game.Field[column][row];
            if (!cell.Present)
                continue;
            if (cell.Color < 0 || cell.Color >= ColorKinds)
                return "colour left marked at " + std::to_string(column) + "," + std::to_string(row);
            if (!strayBallsAllowed && !Game.InField(column, row))
                return "ball outside the field at " + std::to_string(column) + "," + std::to_string(row);
        }
    return {};
}

// Tries the loaded ball at a spread of angles on a copy of the play and turns
// the gun to the one that scores most; ties go to the first found.
inline void AimGreedily(Play& play, std::mt19937& player)
{
    GameDriveState& Game = PlayAccess::Game(play);
    const GameDriveState saved = Game;
    double bestAngle = Game.GunAngle;
    int bestGain = -1000000;
    const int offset = std::uniform_int_distribution<int>(0, 14)(player);
    for (int angle = 10 + offset; angle <= 170; angle += 15) {
        Game.GunAngle = angle;
        play.Fire();
        while (Game.ShotFlying())
            play.GameStep();
        const int gain = Game.Score - saved.Score - 1000 * (saved.Chances - Game.Chances);
        if (gain > bestGain) {
            bestGain = gain;
            bestAngle = angle;
        }
        Game = saved;
    }
    if (bestAngle < Game.GunAngle)
        play.RotateGun(true, static_cast<int>(Game.GunAngle - bestAngle));
    else if (bestAngle > Game.GunAngle)
        play.RotateGun(false, static_cast<int>(bestAngle - Game.GunAngle));
}

// Plays one game to its end: a player who turns the gun at random and fires now and then, on top
// of the game loop's automatic shot, sometimes again while a shot flies. Every tenth play is aimed
// and starts from the top two rows only, so that some plays are won. The result names the first
// broken rule, or is empty; ticks tells how long the play went on.
inline std::string PlaySoakGame(Play& play, int number, std::mt19937& player, int& ticks)
{
    GameDriveState& Game = PlayAccess::Game(play);
    auto chance = [&player](int n) { return std::uniform_int_distribution<int>(0, n - 1)(player) == 0; };
    ticks = 0;
    if (!play.NewGame(false, ""))
        return "no play";
    const bool greedy = number % 10 == 9;
    if (greedy)
        for (int column = 1; column <= FieldColumns; ++column)
            for (int row = 3; row <= FieldRows; ++row) {
                tBall& cell = Game.Field[column][row];
                if (cell.Present) {
                    cell.Present = false;
                    Game.CountOff(cell.Color);
                }
            }
    int autoFire = 0;
    while (!Game.GameFinished && ticks < TickLimit) {
        if (chance(3))
            play.RotateGun(chance(2), std::uniform_int_distribution<int>(1, 40)(player));
        if (!Game.ShotFlying() ? chance(4) : chance(60)) {
            if (greedy && !Game.ShotFlying())
                AimGreedily(play, player);
            autoFire = 0;
            play.Fire();
        }
        play.GameStep();
        if (autoFire + 1 == AutoFireTicks)
            play.Fire();
        autoFire = (autoFire + 1) % AutoFireTicks;
        play.FallStep();
        ++ticks;
        std::string broken = TickBroken(Game);
        if (!broken.empty())
            return "tick " + std::to_string(ticks) + ": " + broken;
    }
    if (!Game.GameFinished)
        return "still running after " + std::to_string(ticks) + " ticks";
    if (Game.GameWon != (Game.Chances > 0))
        return "won with no chance left, or lost with chances";
    if (!Game.FallingBalls.empty())
        return "falling balls left after the end";
    return {};
}
