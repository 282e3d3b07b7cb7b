// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <cmath>
#include <numbers>

// Hexagonal grid geometry of the play field.

// Row pitch: 32 x sin 60 degrees.
inline const double RowPitch = 32.0 * std::sin(std::numbers::pi / 3.0);

// Nearest integer, halves to the even neighbour.
int Round(double value);

struct CellPos {
    int column;
    int row;
    bool operator==(const CellPos&) const = default;
};

struct PixelPos {
    int x;
    int y;
    bool operator==(const PixelPos&) const = default;
};

// Top-left corner of the 32 x 32 picture of a cell, under the given ceiling shift.
PixelPos CellToPixel(int column, int row, int ceilingShift);
CellPos PixelToCell(int x, int y, int ceilingShift);
bool InField(int column, int row, int ceilingShift);

// The column of a cell's two diagonal neighbours, the one above and the one below:
// odd rows sit half a ball to the left of even rows, so theirs lean left.
int SideColumn(int column, int row);

// The six neighbours of a cell in the order above-left/right, same row, below.
// Which cells they are depends on the row's parity.
struct Neighbours {
    CellPos cells[6];
};
Neighbours NeighboursOf(int column, int row);

// The same six in the order the editor's ring and fill visit them: right, left,
// below, above, then the diagonal neighbours below and above. The order decides
// which cell gets which colour when colours are drawn at random.
Neighbours RingNeighboursOf(int column, int row);
