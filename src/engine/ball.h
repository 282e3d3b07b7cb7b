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

// The colours a ball can have, in the order of the sprite sheet's ball pictures, and two choices of
// the editor that are no ball's colour. A ball record keeps its colour as the map file's plain integer
// (tBall::Color): a file may hold any value there, and the group search marks colours in place.
enum class BallHue : std::int32_t {
    Blue,
    Turquoise,
    Green,
    Yellow,
    Red,
    Lilac,
    Random,       // the editor paints each cell with a colour drawn for it
    EmptyTarget,  // the editor's fill started on an empty cell: it spreads over empty cells
};

// Whether a record's colour integer names a ball colour: 0..5.
constexpr bool IsBallColor(std::int32_t value) { return value >= 0 && value < ColorKinds; }
// The record's integer of a colour.
constexpr std::int32_t ColorIndex(BallHue color) { return static_cast<std::int32_t>(color); }
// The colour of a record's integer; only for a value that IsBallColor accepts.
constexpr BallHue BallHueOf(std::int32_t value) { return static_cast<BallHue>(value); }

// A 10 x 16 grid counted from 1 in both directions, column-major: grid[column][row].
// Index 0 of each dimension is unused.
using BallGrid = std::array<std::array<tBall, FieldRows + 1>, FieldColumns + 1>;
