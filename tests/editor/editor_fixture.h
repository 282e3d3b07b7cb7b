// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/map_editor.h"
#include "engine/services.h"
#include "support/recording_messages.h"
#include "support/switched_random.h"

// Colours 0, 1, 2, ... in turn, or the script's values in turn: a cell's
// colour tells when it was painted.
class CountingRandom : public RandomSource {
public:
    int Next(int n) override
    {
        draws += 1;
        const int i = next++;
        if (!script.empty())
            return script[static_cast<std::size_t>(i) % script.size()] % n;
        return i % n;
    }
    std::vector<int> script;
    int next = 0;
    int draws = 0;
};

inline PixelPos Centre(int col, int row)
{
    const PixelPos corner = EditorCellToPixel(col, row);
    return {corner.x + 16, corner.y + 16};
}

inline int EditingRowBalls(const MapEditor& editor)
{
    int n = 0;
    for (int col = 1; col <= FieldColumns; ++col)
        for (int row = 1; row <= EditorRows; ++row)
            n += editor.EditorField[col][row].Present;
    return n;
}

// Every field of two records alike; the doubles bit for bit.
inline bool SameBall(const tBall& a, const tBall& b)
{
    return std::memcmp(&a.X, &b.X, sizeof a.X) == 0 && std::memcmp(&a.Y, &b.Y, sizeof a.Y) == 0 &&
        std::memcmp(&a.DX, &b.DX, sizeof a.DX) == 0 && std::memcmp(&a.DY, &b.DY, sizeof a.DY) == 0 &&
        a.Present == b.Present && a.Color == b.Color && a.Linked == b.Linked && a.Next == b.Next &&
        a.PresentPadding == b.PresentPadding && a.LinkedPadding == b.LinkedPadding;
}

// The first cell (of all 160) where two grids differ, or "" when they are alike.
inline std::string FirstDifference(const BallGrid& a, const BallGrid& b)
{
    for (int col = 1; col <= FieldColumns; ++col)
        for (int row = 1; row <= FieldRows; ++row)
            if (!SameBall(a[col][row], b[col][row]))
                return "cell " + std::to_string(col) + "," + std::to_string(row);
    return {};
}

// A fresh editor on an empty field, colours from a fixed seed unless a test puts in its own
// (randomColours.Use), messages recorded.
class EditorTest : public ::testing::Test {
protected:
    // A new editor in the place of the old one, for a test that tries one case after another. Its
    // revision goes on from the old one's, as a screen drawn of the old one is not the new one's.
    void NewEditor()
    {
        const std::uint64_t revision = Editor.Revision;
        editor_.emplace(randomColours, messages);
        Editor.Revision = revision + 1;
    }

    const tBall& At(int col, int row) const { return Editor.EditorField[col][row]; }

    int BallsOnEditingRows() const { return EditingRowBalls(Editor); }

    void Put(int col, int row, int color)
    {
        tBall& cell = Editor.EditorField[col][row];
        if (!cell.Present)
            Editor.EditorBallCount += 1;
        cell.Present = true;
        cell.Color = color;
    }

    void Tool(PaintTool tool, BallHue color)
    {
        Editor.EditorTool = tool;
        Editor.EditorColor = color;
    }
    // color: a colour's number as a ball record holds it.
    void Tool(PaintTool tool, std::int32_t color) { Tool(tool, static_cast<BallHue>(color)); }

    // A press and its release on the centre of a cell.
    void Click(int col, int row, bool paint = true)
    {
        const PixelPos p = Centre(col, row);
        Editor.EditorMouseDown(p.x, p.y, paint);
        Editor.EditorMouseUp(p.x, p.y);
    }

    void ClickAt(int x, int y, bool paint = true)
    {
        Editor.EditorMouseDown(x, y, paint);
        Editor.EditorMouseUp(x, y);
    }

    SeededRandom random{7};
    SwitchedRandom randomColours{random};
    RecordingMessages messages;
    std::optional<MapEditor> editor_{std::in_place, randomColours, messages};
    MapEditor& Editor = *editor_;
};
