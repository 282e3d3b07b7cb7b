// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/game_drive_state.h"
#include "engine/geometry.h"

namespace {

// The current play's geometry follows its ceiling shift.
class GeometryTest : public ::testing::Test {
protected:
    // The framework builds a new fixture for each test, so a shift set in one test does not carry
    // over into the next.
    GameDriveState Game;
};

// Rounding halves away from zero, as std::round does, would turn 0.5 into 1 and 2.5 into 3. The
// difference decides which cell owns a pixel midway between two centres.
TEST(RoundTest, HalvesGoToTheEvenNeighbour)
{
    EXPECT_EQ(Round(0.5), 0);
    EXPECT_EQ(Round(1.5), 2);
    EXPECT_EQ(Round(2.5), 2);
    EXPECT_EQ(Round(-0.5), 0);
    EXPECT_EQ(Round(-1.5), -2);
    EXPECT_EQ(Round(-27.71), -28);
    EXPECT_EQ(Round(2.4999), 2);
}

// A cell and the pixel at its centre. Odd rows start at x 21 and even rows half a ball further
// right at 37, so column 10 of an odd row is at 21 + 9 * 32 = 309.
struct CentreCase {
    int column, row;
    int x, y;
};

TEST_F(GeometryTest, CellCentresWithoutShift)
{
    const CentreCase cases[] = {
        {1, 1, 21, 53}, {1, 2, 37, 81}, {10, 15, 309, 441}, {9, 16, 293, 469}, {10, 1, 309, 53},
    };
    for (const auto& c : cases) {
        const PixelPos corner = Game.CellToPixel(c.column, c.row);
        EXPECT_EQ(corner.x + 16, c.x) << c.column << "," << c.row;
        EXPECT_EQ(corner.y + 16, c.y) << c.column << "," << c.row;
    }
}

TEST_F(GeometryTest, RowCentreLinesFollowTheRowPitch)
{
    // The gaps are 27 or 28 because each line is rounded by itself from a fractional pitch of
    // about 27.7. Adding a rounded 28 each time would drift to 473 by row 16 instead of 469.
    const int expected[] = {53, 81, 108, 136, 164, 192, 219, 247, 275, 302, 330, 358, 386, 413, 441, 469};
    for (int row = 1; row <= 16; ++row)
        EXPECT_EQ(Game.CellToPixel(1, row).y + 16, expected[row - 1]) << "row " << row;
}

TEST_F(GeometryTest, RowZeroAndShiftMoveTheRows)
{
    // Row 0 lies above the field but still converts: its corner is 28 pixels above row 1's corner
    // at 37. One shift then moves it to where row 1 was.
    EXPECT_EQ(Game.CellToPixel(3, 0).y, 9);
    Game.CeilingShift = 1;
    EXPECT_EQ(Game.CellToPixel(1, 1).y + 16, 81);
    EXPECT_EQ(Game.CellToPixel(1, 0).y, 37);
}

// On row 1 the pixels 37, 69 and 101 lie 0.5, 1.5 and 2.5 cells right of column 1. These round to
// 0, 2 and 2, giving columns 1, 3 and 3, so column 3 owns both of its edges and column 2 neither.
// On row 2, pixel 21 is midway between columns 0 and 1 and goes to 0, outside the field.
TEST_F(GeometryTest, PixelToCellRoundsHalvesToEven)
{
    EXPECT_EQ(Game.PixelToCell(37, 53), (CellPos{1, 1}));
    EXPECT_EQ(Game.PixelToCell(69, 53), (CellPos{3, 1}));
    EXPECT_EQ(Game.PixelToCell(101, 53), (CellPos{3, 1}));
    EXPECT_EQ(Game.PixelToCell(21, 81), (CellPos{0, 2}));
    EXPECT_FALSE(Game.InField(0, 2));
}

// The loops also cover column 10 of even rows and rows past the last one at shifts 3 and 14. The
// conversions do not clip to the field, so a caller must ask InField separately.
TEST_F(GeometryTest, ConversionsAreInverseOnEveryCellCentre)
{
    for (int shift : {0, 3, 14}) {
        Game.CeilingShift = static_cast<std::uint8_t>(shift);
        for (int column = 1; column <= 10; ++column) {
            for (int row = 1; row <= 16; ++row) {
                const PixelPos corner = Game.CellToPixel(column, row);
                EXPECT_EQ(Game.PixelToCell(corner.x + 16, corner.y + 16), (CellPos{column, row}))
                    << column << "," << row << " shift " << shift;
            }
        }
    }
}

// Odd rows have ten columns and even rows nine. Each ceiling shift takes one row off the bottom,
// so shift 14 leaves 16 - 14 = 2 rows.
TEST_F(GeometryTest, InFieldBounds)
{
    EXPECT_TRUE(Game.InField(10, 1));
    EXPECT_FALSE(Game.InField(10, 2));
    EXPECT_TRUE(Game.InField(9, 2));
    EXPECT_TRUE(Game.InField(1, 16));
    EXPECT_FALSE(Game.InField(1, 0));
    EXPECT_FALSE(Game.InField(0, 1));
    EXPECT_FALSE(Game.InField(1, 17));
    EXPECT_FALSE(Game.InField(-1, -1));
    Game.CeilingShift = 1;
    EXPECT_FALSE(Game.InField(1, 16));
    EXPECT_TRUE(Game.InField(1, 15));
    Game.CeilingShift = 14;
    EXPECT_EQ(Game.MaxRow(), 2);
    EXPECT_FALSE(Game.InField(1, 3));
}

// The order is two above, left and right, two below. Even rows sit half a ball to the right, so
// the columns above and below are 4 and 5 for an odd row but 5 and 6 for an even one.
TEST_F(GeometryTest, NeighboursDependOnRowParity)
{
    const Neighbours odd = NeighboursOf(5, 3);
    const CellPos oddExpected[] = {{4, 2}, {5, 2}, {4, 3}, {6, 3}, {4, 4}, {5, 4}};
    const Neighbours even = NeighboursOf(5, 4);
    const CellPos evenExpected[] = {{5, 3}, {6, 3}, {4, 4}, {6, 4}, {5, 5}, {6, 5}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(odd.cells[i], oddExpected[i]);
        EXPECT_EQ(even.cells[i], evenExpected[i]);
    }
    // Every neighbour's centre is one ball diameter away.
    for (int row : {3, 4}) {
        const PixelPos centre = Game.CellToPixel(5, row);
        for (const CellPos& n : NeighboursOf(5, row).cells) {
            const PixelPos p = Game.CellToPixel(n.column, n.row);
            const double d = std::hypot(p.x - centre.x, p.y - centre.y);
            // Sideways the distance is exactly 32. Diagonally it is hypot(16, 27) = 31.4 or
            // hypot(16, 28) = 32.2 because rows are rounded to whole pixels, hence the tolerance
            // of one.
            EXPECT_NEAR(d, 32.0, 1.0);
        }
    }
}

// The editor's ring and fill visit right, left, below, above, then the two
// diagonal neighbours below and above, which lean left on odd rows.
TEST_F(GeometryTest, RingNeighboursComeInTheEditorsOrder)
{
    const Neighbours odd = RingNeighboursOf(5, 3);
    const CellPos oddExpected[] = {{6, 3}, {4, 3}, {5, 4}, {5, 2}, {4, 4}, {4, 2}};
    const Neighbours even = RingNeighboursOf(5, 4);
    const CellPos evenExpected[] = {{6, 4}, {4, 4}, {5, 5}, {5, 3}, {6, 5}, {6, 3}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(odd.cells[i], oddExpected[i]) << i;
        EXPECT_EQ(even.cells[i], evenExpected[i]) << i;
    }
    // The same six cells as the play's neighbours, only in another order.
    for (int row : {1, 2, 3, 4}) {
        for (const CellPos& n : NeighboursOf(5, row).cells) {
            const Neighbours ring = RingNeighboursOf(5, row);
            // The six neighbours differ from each other and the ring has six places, so finding
            // each exactly once proves that the two sets are equal.
            EXPECT_EQ(std::count(std::begin(ring.cells), std::end(ring.cells), n), 1) << row;
        }
    }
}

TEST_F(GeometryTest, SideColumnLeansLeftOnOddRowsAndRightOnEvenRows)
{
    EXPECT_EQ(SideColumn(5, 1), 4);
    EXPECT_EQ(SideColumn(5, 2), 6);
    // In C++ the remainder -1 % 2 is -1, so a parity test that compares with 1 would take row -1
    // for even and give 2 here.
    EXPECT_EQ(SideColumn(1, -1), 0);
    EXPECT_EQ(SideColumn(1, 0), 2);
}

}  // namespace
