// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "editor/map_editor.h"

#include <algorithm>

#include "engine/map_file.h"
#include "engine/services.h"

EditorState Editor;

namespace {

// The line tool samples its way from the start cell's picture to one step
// beyond the end cell's: 17 steps between the two, 19 samples.
constexpr int LineSteps = 17;
constexpr int LineSamples = 19;

// Far beyond the screen every position is off the field alike; keeping the
// numbers this small keeps the arithmetic on them exact and in range.
constexpr int FarAway = 1'000'000;

int Clamped(int value) { return std::clamp(value, -FarAway, FarAway); }

tBall& Cell(int col, int row) { return Editor.EditorField[col][row]; }

void SetMark(int col, int row, bool mark)
{
    tBall& cell = Cell(col, row);
    if (cell.Linked != mark) {
        cell.Linked = mark;
        Editor.Revision += 1;
    }
}

// The one painting step of every tool, on a cell known to be on the field:
// the count follows the ball, then the colour is written, erasing included.
void PaintFieldCell(int col, int row)
{
    tBall& cell = Cell(col, row);
    if (cell.Present && !Editor.EditorPaint)
        Editor.EditorBallCount -= 1;
    else if (!cell.Present && Editor.EditorPaint)
        Editor.EditorBallCount += 1;
    if (cell.Present != Editor.EditorPaint) {
        cell.Present = Editor.EditorPaint;
        Editor.Revision += 1;
    }
    SetCellColor(col, row);
}

bool Painting() { return Editor.EditorButtonDown; }

// Whatever a press paints belongs to the step of that press, even when the
// press started before the history was last cleared.
void EnsureStepOpen()
{
    if (!Editor.History.StepOpen())
        Editor.History.OpenStep(Editor.EditorField, Editor.EditorBallCount);
}

void CloseStep() { Editor.History.CloseStep(Editor.EditorField, Editor.EditorBallCount); }

// An undo or redo in the middle of a press: what the press painted so far
// becomes a step of its own, and the press paints no more until the next one.
void EndPress()
{
    if (Editor.History.StepOpen())
        CloseStep();
    Editor.EditorButtonDown = false;
}

} // namespace

void ResetEditor()
{
    const std::uint64_t revision = Editor.Revision;
    Editor = EditorState{};
    Editor.Revision = revision + 1;
}

PixelPos EditorCellToPixel(int col, int row) { return CellToPixel(Clamped(col), Clamped(row), 0); }

CellPos EditorPixelToCell(int x, int y) { return PixelToCell(Clamped(x), Clamped(y), 0); }

bool EditorInField(int col, int row)
{
    if (row < 1 || row > EditorRows || col < 1)
        return false;
    return col <= ((row % 2 != 0) ? FieldColumns : FieldColumns - 1);
}

void SetCellColor(int col, int row)
{
    if (!EditorInField(col, row))
        return;
    // Only the six colours ever reach a cell; anything else in EditorColor draws one.
    const bool fixed = Editor.EditorColor >= 0 && Editor.EditorColor < ColorKinds;
    const std::int32_t color = fixed ? Editor.EditorColor : Random(ColorKinds);
    tBall& cell = Cell(col, row);
    if (cell.Color != color) {
        cell.Color = color;
        Editor.Revision += 1;
    }
}

void PaintCell(int col, int row)
{
    if (EditorInField(col, row))
        PaintFieldCell(col, row);
}

void BrushAt(int x, int y)
{
    const CellPos cell = EditorPixelToCell(x, y);
    PaintCell(cell.column, cell.row);
}

void PaintRing(int x, int y)
{
    const CellPos centre = EditorPixelToCell(x, y);
    for (const CellPos& n : RingNeighboursOf(centre.column, centre.row).cells)
        PaintCell(n.column, n.row);
}

void PaintDisc(int x, int y)
{
    PaintRing(x, y);
    BrushAt(x, y);
}

void PaintLine(int col1, int row1, int col2, int row2)
{
    const PixelPos start = EditorCellToPixel(col1, row1);
    const PixelPos end = EditorCellToPixel(col2, row2);
    double px = start.x;
    double py = start.y;
    const double sx = (end.x - start.x) / static_cast<double>(LineSteps);
    const double sy = (end.y - start.y) / static_cast<double>(LineSteps);
    const int firstCol = std::min(col1, col2);
    const int lastCol = std::max(col1, col2);
    const int firstRow = std::min(row1, row2);
    const int lastRow = std::max(row1, row2);

    // The sample is the cell under the picture's centre. Repeated addition, not
    // multiplication: where a sample falls on a tie, the two differ.
    for (int i = 0; i < LineSamples; ++i) {
        const CellPos c = EditorPixelToCell(Round(px + 16), Round(py + 16));
        const bool inBox = c.column >= firstCol && c.column <= lastCol && c.row >= firstRow && c.row <= lastRow;
        if (inBox && EditorInField(c.column, c.row))
            PaintFieldCell(c.column, c.row);
        px += sx;
        py += sy;
    }
}

void FloodPaint(int x, int y)
{
    const CellPos start = EditorPixelToCell(x, y);
    if (EditorInField(start.column, start.row)) {
        const tBall& cell = Cell(start.column, start.row);
        FloodVisit(start.column, start.row, cell.Present ? cell.Color : EmptyTarget);
    }
    // The walk's marks go, and with them any other mark on the field.
    for (int col = 1; col <= FieldColumns; ++col)
        for (int row = 1; row <= EditorRows; ++row)
            SetMark(col, row, false);
}

void FloodVisit(int c, int r, std::int32_t target)
{
    if (!EditorInField(c, r))
        return;
    tBall& cell = Cell(c, r);
    const bool alike = cell.Present ? cell.Color == target : target == EmptyTarget;
    // A painted cell is kept from a second visit by its mark, not by its new
    // state: a fill with the group's own colour would otherwise never end.
    if (!alike || cell.Linked)
        return;
    PaintFieldCell(c, r);
    cell.Linked = true;
    for (const CellPos& n : RingNeighboursOf(c, r).cells)
        FloodVisit(n.column, n.row, target);
}

void EditorMouseDown(int x, int y, bool paint)
{
    // A press whose release never came ends here.
    if (Editor.History.StepOpen())
        CloseStep();
    Editor.EditorButtonDown = true;
    Editor.EditorSaved = false;
    Editor.EditorPaint = paint;
    Editor.History.OpenStep(Editor.EditorField, Editor.EditorBallCount);

    if (Editor.EditorTool == EditorToolLine) {
        const CellPos cell = EditorPixelToCell(x, y);
        if (!EditorInField(cell.column, cell.row))
            return;
        if (!Editor.LinePending) {
            Editor.LineStartCol = cell.column;
            Editor.LineStartRow = cell.row;
            SetMark(cell.column, cell.row, true);
            Editor.LinePending = true;
        } else {
            Editor.LinePending = false;
            if (EditorInField(Editor.LineStartCol, Editor.LineStartRow))
                SetMark(Editor.LineStartCol, Editor.LineStartRow, false);
            PaintLine(Editor.LineStartCol, Editor.LineStartRow, cell.column, cell.row);
            // The line is a step by itself, whatever the release does.
            CloseStep();
            Editor.History.OpenStep(Editor.EditorField, Editor.EditorBallCount);
        }
        return;
    }

    Editor.LinePending = false;
    if (EditorInField(Editor.LineStartCol, Editor.LineStartRow))
        SetMark(Editor.LineStartCol, Editor.LineStartRow, false);
}

void EditorHover(int x, int y)
{
    if (Painting() && Editor.EditorTool == EditorToolBrush) {
        EnsureStepOpen();
        BrushAt(x, y);
    }
}

void EditorMouseUp(int x, int y)
{
    if (Painting()) {
        EnsureStepOpen();
        switch (Editor.EditorTool) {
        case EditorToolCircle:
            PaintRing(x, y);
            break;
        case EditorToolBrush:
            BrushAt(x, y);
            break;
        case EditorToolFilledCircle:
            PaintDisc(x, y);
            break;
        case EditorToolFill:
            FloodPaint(x, y);
            break;
        default:
            break;
        }
    }
    if (Editor.History.StepOpen())
        CloseStep();
    Editor.EditorButtonDown = false;
}

void EditorAbandonPress() { EndPress(); }

bool EditorLoadField(bool fromFile, const std::string& fileName)
{
    // A file that cannot be read changes nothing: the map being edited stays as it was, unsaved
    // or not, with its history.
    if (fromFile && !ReadMap(Editor.EditorField, fileName))
        return false;
    Editor.EditorSaved = false;
    Editor.EditorBallCount = 0;
    if (fromFile) {
        for (int col = 1; col <= FieldColumns; ++col)
            for (int row = 1; row <= EditorRows; ++row) {
                tBall& cell = Cell(col, row);
                cell.Linked = false;
                if (cell.Present)
                    Editor.EditorBallCount += 1;
            }
    } else {
        for (int col = 1; col <= FieldColumns; ++col)
            for (int row = 1; row <= EditorRows; ++row)
                Cell(col, row).Present = false;
    }
    for (int col = 1; col <= FieldColumns; ++col)
        Cell(col, StoredRows).Present = false;

    // A press still held goes on as a step of the new map (EnsureStepOpen).
    Editor.History.Clear();
    Editor.Revision += 1;
    return true;
}

EditorSaveResult EditorSave(const std::string& fileName)
{
    if (Editor.EditorBallCount <= 0)
        return EditorSaveResult::NothingToWrite;
    return WriteMap(Editor.EditorField, fileName) ? EditorSaveResult::Written : EditorSaveResult::Failed;
}

bool CanUndo() { return Editor.History.CanUndo() || Editor.History.OpenStepChanged(Editor.EditorField); }

bool CanRedo() { return Editor.History.CanRedo() && !Editor.History.OpenStepChanged(Editor.EditorField); }

bool EditorUndo()
{
    EndPress();
    if (!Editor.History.Undo(Editor.EditorField, Editor.EditorBallCount))
        return false;
    Editor.EditorSaved = false;
    Editor.Revision += 1;
    return true;
}

bool EditorRedo()
{
    EndPress();
    if (!Editor.History.Redo(Editor.EditorField, Editor.EditorBallCount))
        return false;
    Editor.EditorSaved = false;
    Editor.Revision += 1;
    return true;
}
