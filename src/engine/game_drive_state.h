// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/ball.h"
#include "engine/geometry.h"

// Where every shot starts and where the loaded ball sits.
constexpr double LaunchX = 165;
constexpr double LaunchY = 545;

// The state of a play.
struct GameDriveState {
    BallGrid Field{};
    tBall Shot{};                    // Shot.Present: in flight; Shot.Color: its colour
    std::deque<tBall> FallingBalls;  // newest first
    std::vector<CellPos> GroupList;  // the last same-colour group, in the order it was completed
    std::array<std::int32_t, ColorKinds> ColorCount{};
    std::int32_t Score = 0;
    std::int32_t Chances = 0;
    std::uint8_t CeilingShift = 0;
    std::int32_t ShotsSinceShift = 0;
    std::int32_t ShotsFired = 0;  // since the play began
    double GunAngle = 0;
    std::int32_t LoadedColor = 0;
    std::int32_t NextColor = 0;
    std::int32_t MoveUnits = 0;
    std::int32_t MatchCount = 0;
    bool GameFinishing = false;
    bool GameWon = false;
    bool GameFinished = false;
    bool Paused = false;
    bool AimGuide = false;

    bool ShotFlying() const { return Shot.Present; }
    std::int32_t ShotColor() const { return Shot.Color; }

    // All balls in play: the field, the gun's two and a shot in flight.
    std::int32_t ColorTotal() const
    {
        std::int32_t total = 0;
        for (std::int32_t count : ColorCount)
            total += count;
        return total;
    }

    // The grid's geometry under this play's ceiling shift.
    PixelPos CellToPixel(int column, int row) const { return ::CellToPixel(column, row, CeilingShift); }
    CellPos PixelToCell(int x, int y) const { return ::PixelToCell(x, y, CeilingShift); }
    bool InField(int column, int row) const { return ::InField(column, row, CeilingShift); }
    int MaxRow() const { return 16 - CeilingShift; }

    // A ball leaves play. Only colours 0..5 have a count.
    void CountOff(std::int32_t color)
    {
        if (IsBallColor(color))
            ColorCount[color] -= 1;
    }
};
