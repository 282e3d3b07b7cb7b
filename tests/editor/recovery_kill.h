// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "editor/map_editor.h"
#include "editor/recovery_copy.h"
#include "engine/services.h"

// The steps the recovery kill test's child takes, the same for a seed in the child and in the test
// that checks what the child left: an opened map, then strokes, lines, rings, discs, fills, undos and
// redos at random places.
namespace recoverykill {

inline const std::string MapName = "/карты/убитая.tsl";

inline PixelPos RandomCentre(std::mt19937& random)
{
    for (;;) {
        const int col = std::uniform_int_distribution(1, FieldColumns)(random);
        const int row = std::uniform_int_distribution(1, EditorRows)(random);
        if (EditorInField(col, row)) {
            const PixelPos corner = EditorCellToPixel(col, row);
            return {corner.x + 16, corner.y + 16};
        }
    }
}

// Step 0: a map with a ball in every third cell, as opening it leaves a new editor.
inline void OpenMap(MapEditor& Editor)
{
    for (int col = 1; col <= FieldColumns; ++col)
        for (int row = 1; row <= EditorRows; ++row)
            if (EditorInField(col, row) && (col + row) % 3 == 0) {
                Editor.EditorField[col][row].Present = true;
                Editor.EditorField[col][row].Color = (col * row) % ColorKinds;
                Editor.EditorBallCount += 1;
            }
}

inline void Click(MapEditor& Editor, const PixelPos& p, bool paint)
{
    Editor.EditorMouseDown(p.x, p.y, paint);
    Editor.EditorMouseUp(p.x, p.y);
}

inline void Step(MapEditor& Editor, std::mt19937& random)
{
    const int kind = std::uniform_int_distribution(0, 7)(random);
    Editor.EditorColor = BallHueOf(std::uniform_int_distribution(0, ColorKinds - 1)(random));
    const bool paint = std::uniform_int_distribution(0, 3)(random) != 0;
    const PixelPos at = RandomCentre(random);
    switch (kind) {
    case 0:
    case 1:
        Editor.EditorTool = PaintTool::Brush;
        Click(Editor, at, paint);
        break;
    case 2:
        Editor.EditorTool = PaintTool::Line;
        Click(Editor, at, paint);
        Click(Editor, RandomCentre(random), paint);
        break;
    case 3:
        Editor.EditorTool = PaintTool::Circle;
        Click(Editor, at, paint);
        break;
    case 4:
        Editor.EditorTool = PaintTool::FilledCircle;
        Click(Editor, at, paint);
        break;
    case 5:
        Editor.EditorTool = PaintTool::Fill;
        Click(Editor, at, paint);
        break;
    case 6:
        Editor.EditorUndo();
        break;
    default:
        Editor.EditorRedo();
        break;
    }
}

// What the copy holds after each step up to last: nothing where the map needs no copy.
inline std::vector<std::optional<std::vector<std::uint8_t>>> Copies(unsigned seed, int last)
{
    std::mt19937 random(seed);
    SeededRandom colours(seed);
    NullMessageSink messages;
    MapEditor Editor(colours, messages);
    std::vector<std::optional<std::vector<std::uint8_t>>> copies;
    OpenMap(Editor);
    for (int step = 0; step <= last; ++step) {
        if (step > 0)
            Step(Editor, random);
        if (NeedsRecoveryCopy(Editor))
            copies.push_back(EncodeRecoveryCopy(Editor.EditorField, MapName));
        else
            copies.emplace_back();
    }
    return copies;
}

using Copy = std::optional<std::vector<std::uint8_t>>;

// The step whose copy a kill left, when it is one the promise allows: the last step reported, the one
// before it while the last one's write was under way, or the one after it, completed but not yet told.
// No copy at all stands for the state before step 0, so it is allowed only while step 0 is the last
// reported: a kill before the first copy was written. Nothing for anything else.
inline std::optional<int> LeftStep(const std::vector<Copy>& copies, int last, const Copy& found)
{
    for (const int step : {last, last - 1, last + 1}) {
        if (step < -1 || step >= static_cast<int>(copies.size()))
            continue;
        const Copy expected = step == -1 ? std::nullopt : copies[static_cast<std::size_t>(step)];
        if (expected == found)
            return step;
    }
    return std::nullopt;
}

}  // namespace recoverykill
