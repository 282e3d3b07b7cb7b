// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace {

// Every cell gets its own values in the fields the editor must not write, and
// rows 15 and 16 get balls and marks, so a stray write shows.
BallGrid Scribbled()
{
    BallGrid grid{};
    for (int col = 1; col <= FieldColumns; ++col)
        for (int row = 1; row <= FieldRows; ++row) {
            tBall& cell = grid[col][row];
            cell.X = col * 100 + row + 0.25;
            cell.Y = -row - 0.5;
            cell.DX = col * 0.125;
            cell.DY = 1e300;
            cell.Next = static_cast<std::uint32_t>(col * 1000 + row);
            if (row > EditorRows) {
                cell.Present = (col + row) % 2 == 0;
                cell.Color = col % ColorKinds;
                cell.Linked = true;
            }
        }
    return grid;
}

// What must hold after every operation; "" when it does.
std::string Broken(const MapEditor& Editor, const BallGrid& initial)
{
    if (Editor.EditorBallCount != EditingRowBalls(Editor))
        return "count " + std::to_string(Editor.EditorBallCount) + ", balls " +
            std::to_string(EditingRowBalls(Editor));
    for (int col = 1; col <= FieldColumns; ++col)
        for (int row = 1; row <= FieldRows; ++row) {
            const tBall& cell = Editor.EditorField[col][row];
            const tBall& was = initial[col][row];
            const std::string where = " at " + std::to_string(col) + "," + std::to_string(row);
            tBall untouched = cell;
            untouched.X = was.X;
            untouched.Y = was.Y;
            untouched.DX = was.DX;
            untouched.DY = was.DY;
            untouched.Next = was.Next;
            if (!SameBall(cell, untouched))
                return "X, Y, DX, DY or Next written" + where;
            if (row > EditorRows || !EditorInField(col, row)) {
                if (!SameBall(cell, was))
                    return "a cell off the field changed" + where;
                continue;
            }
            if (cell.Linked &&
                !(Editor.LinePending && col == Editor.LineStartCol && row == Editor.LineStartRow))
                return "a mark" + where;
            if (cell.Present && (cell.Color < 0 || cell.Color >= ColorKinds))
                return "a ball of colour " + std::to_string(cell.Color) + where;
        }
    return {};
}

class EditorPropertyTest : public EditorTest {};

// Thousands of presses, polls and releases with every tool, both buttons and
// every colour, on and off the field, with tool and colour changing at any
// moment, a press held across tool changes included.
TEST_F(EditorPropertyTest, RandomPressesKeepTheCountAndTouchNothingElse)
{
    for (unsigned seed = 1; seed <= 4; ++seed) {
        NewEditor();
        Editor.EditorField = Scribbled();
        const BallGrid initial = Editor.EditorField;
        std::mt19937 pick(seed);
        auto below = [&pick](int n) { return std::uniform_int_distribution<int>(0, n - 1)(pick); };
        for (int step = 0; step < 6000; ++step) {
            const int x = below(400) - 35;
            const int y = below(520) - 40;
            std::string what;
            switch (below(10)) {
            case 0:
                Editor.EditorTool = static_cast<PaintTool>(below(5));
                what = "tool";
                break;
            case 1:
                Editor.EditorColor = static_cast<BallHue>(below(7));
                what = "colour";
                break;
            case 2:
            case 3:
                Editor.EditorMouseDown(x, y, below(3) != 0);
                what = "press";
                break;
            case 4:
            case 5:
            case 6:
                Editor.EditorHover(x, y);
                what = "poll";
                break;
            default:
                Editor.EditorMouseUp(x, y);
                what = "release";
                break;
            }
            const std::string broken = Broken(Editor, initial);
            ASSERT_EQ(broken, "") << "seed " << seed << ", step " << step << ", " << what << " at " << x
                                  << "," << y << ", tool " << int(Editor.EditorTool);
        }
    }
}

}  // namespace
