// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <cstdint>
#include <string>

#include "editor/edit_history.h"
#include "engine/ball.h"
#include "engine/geometry.h"

// The map editor's model: its own grid, the five tools and the mouse operations
// that the window hands on. Standard C++ only; the window draws from this state.

// Rows 1..14 are the editing field; row 15 is emptied by every load, row 16 stays empty.
constexpr int EditorRows = 14;

// The editor's painting tools, in the order of the palette's buttons.
enum class PaintTool : std::uint8_t { Line, Circle, FilledCircle, Fill, Brush };
constexpr int PaintToolCount = 5;

PixelPos EditorCellToPixel(int col, int row);
CellPos EditorPixelToCell(int x, int y);
bool EditorInField(int col, int row);

// What EditorSave did.
enum class EditorSaveResult { NothingToWrite, Written, Failed };

class MessageSink;
class RandomSource;

// The map editor: its grid, tool, colour, pending line and history, and what the mouse and the
// commands do to them. Colours drawn at random come from the random source it is given, messages
// about map files go to its message sink.
class MapEditor {
public:
    MapEditor(RandomSource& random, MessageSink& messages) : random_(random), messages_(messages) {}
    MapEditor(const MapEditor&) = delete;
    MapEditor& operator=(const MapEditor&) = delete;

    BallGrid EditorField{};  // 10 x 16, counted from 1, column-major; not the play's Field
    PaintTool EditorTool = PaintTool::Brush;
    BallHue EditorColor = BallHue::Blue;  // a ball's colour, or BallHue::Random
    bool EditorPaint = false;             // what the tools write into Present: a ball, or none
    bool EditorButtonDown = false;
    bool LinePending = false;
    std::int32_t LineStartCol = 0;
    std::int32_t LineStartRow = 0;
    std::int32_t EditorBallCount = 0;  // balls on rows 1..14
    bool EditorSaved = false;
    // Rises whenever something the editor screen shows changes: a cell's ball or
    // colour, a line mark. The screen needs composing again only when it moved.
    std::uint64_t Revision = 0;
    EditHistory History;

    // The choices made outside the editor: the tool and the colour of the next strokes (a ball's colour
    // or BallHue::Random; anything else is ignored), and whether the map is saved as it stands.
    void ChooseTool(PaintTool tool) { EditorTool = tool; }
    void ChooseColor(BallHue color)
    {
        if (IsBallColor(ColorIndex(color)) || color == BallHue::Random)
            EditorColor = color;
    }
    void MarkSaved(bool saved) { EditorSaved = saved; }

    // The painting steps. They act on the editing field only; anything off it is skipped.
    void SetCellColor(int col, int row);
    void PaintCell(int col, int row);
    void BrushAt(int x, int y);
    void PaintRing(int x, int y);
    void PaintDisc(int x, int y);
    void PaintLine(int col1, int row1, int col2, int row2);
    void FloodPaint(int x, int y);
    // target: a ball's colour for a group of balls, BallHue::EmptyTarget for a region of empty cells.
    void FloodVisit(int c, int r, BallHue target);

    // The mouse in the editor screen. paint: the left button (paint) or any other (erase).
    // One press to its release is one undo step, except that a line's completing
    // press is a step of its own.
    void EditorMouseDown(int x, int y, bool paint);
    void EditorHover(int x, int y);
    void EditorMouseUp(int x, int y);
    // The press in progress lost its release to another window: what it painted so far stays as one
    // step, and it paints no more.
    void EditorAbandonPress();

    // Fills the editing grid from a map file, or empties rows 1..14 (colours and
    // marks stay); the history starts empty. A file that cannot be read changes
    // nothing at all and gives false.
    bool EditorLoadField(bool fromFile, const std::string& fileName);

    // Writes the map only when it holds a ball. EditorSaved is left to the caller.
    EditorSaveResult EditorSave(const std::string& fileName);

    // Undo and redo. An undo or redo during a press first closes the step of the
    // press, which then paints no more until the next press. False when there was
    // nothing to take back or to put back; otherwise the map counts as unsaved.
    bool CanUndo() const;
    bool CanRedo() const;
    bool EditorUndo();
    bool EditorRedo();

private:
    tBall& Cell(int col, int row) { return EditorField[col][row]; }
    void SetMark(int col, int row, bool mark);
    void PaintFieldCell(int col, int row);
    bool Painting() const { return EditorButtonDown; }
    void EnsureStepOpen();
    void CloseStep();
    void EndPress();

    RandomSource& random_;
    MessageSink& messages_;
};
