// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <array>
#include <cstdint>

// One ball record. It is a grid cell, the flying ball, a falling ball and,
// byte for byte, a record of a map file (see map_file.h for the layout).
struct tBall {
    double X = 0;
    double Y = 0;
    double DX = 0;
    double DY = 0;
    bool Present = false;
    std::int32_t Color = 0;
    bool Linked = false;
    std::uint32_t Next = 0;  // Kept for the file image only; always 0 in memory.
    // The record's padding after Present and after Linked: meaningless, but a map saved
    // again keeps the bytes it was loaded with. Last, so that the fields above keep their order.
    std::array<std::uint8_t, 3> PresentPadding{};
    std::array<std::uint8_t, 3> LinkedPadding{};
};

constexpr int FieldColumns = 10;
constexpr int FieldRows = 16;
constexpr int StoredRows = 15;  // map files hold rows 1..15
constexpr int ColorKinds = 6;

// A 10 x 16 grid counted from 1 in both directions, column-major: grid[column][row].
// Index 0 of each dimension is unused.
using BallGrid = std::array<std::array<tBall, FieldRows + 1>, FieldColumns + 1>;
