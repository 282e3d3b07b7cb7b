// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "engine/geometry.h"

#include <algorithm>

// Converts between cells of the hexagonal grid and pixels, and finds a cell's neighbours. Parity
// is taken from the row without the ceiling shift, so a shift moves rows down but leaves their
// indent alone.
int Round(double value)
{
    return static_cast<int>(std::nearbyint(value));  // default rounding mode is to-even
}

PixelPos CellToPixel(int column, int row, int ceilingShift)
{
    const int left = (row % 2 != 0) ? 32 * column - 27 : 32 * column - 11;
    const int top = Round(RowPitch * (row - 1 + ceilingShift)) + 37;
    return {left, top};
}

CellPos PixelToCell(int x, int y, int ceilingShift)
{
    // Expects a ball's centre: unshifted cell (1, 1) has it at (21, 53), and 32 / 27.71 rounds to
    // row 1.
    const int row = Round((y - 21) / RowPitch) - ceilingShift;
    const int column = (row % 2 != 0) ? Round((x - 21) / 32.0) + 1 : Round((x - 5) / 32.0);
    return {column, row};
}

bool InField(int column, int row, int ceilingShift)
{
    if (column < 1)
        return false;
    if (column > ((row % 2 != 0) ? 10 : 9))
        return false;
    return row >= 1 && row <= 16 - ceilingShift;
}

int SideColumn(int column, int row) { return (row % 2 != 0) ? column - 1 : column + 1; }

Neighbours NeighboursOf(int c, int r)
{
    const int side = SideColumn(c, r);
    // For column 5 this is 4 in an odd row and 5 in an even one.
    const int left = std::min(c, side);
    return {{{left, r - 1}, {left + 1, r - 1}, {c - 1, r}, {c + 1, r}, {left, r + 1}, {left + 1, r + 1}}};
}

Neighbours RingNeighboursOf(int c, int r)
{
    const int side = SideColumn(c, r);
    return {{{c + 1, r}, {c - 1, r}, {c, r + 1}, {c, r - 1}, {side, r + 1}, {side, r - 1}}};
}
