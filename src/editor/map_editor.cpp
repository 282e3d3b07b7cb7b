// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "editor/map_editor.h"

#include <algorithm>

#include "engine/map_file.h"
#include "engine/services.h"

namespace {

// The line tool samples its way from the start cell's picture to one step
// beyond the end cell's: 17 steps between the two, 19 samples.
constexpr int LineSteps = 17;
constexpr int LineSamples = 19;

// Far beyond the screen every position is off the field alike; keeping the
// numbers this small keeps the arithmetic on them exact and in range.
constexpr int FarAway = 1'000'000;

int Clamped(int value) { return std::clamp(value, -FarAway, FarAway); }

}  // namespace

void MapEditor::SetMark(int col, int row, bool mark)
{
    tBall& cell = Cell(col, row);
    if (cell.Linked != mark) {
        cell.Linked = mark;
        Revision += 1;
    }
}

// The one painting step of every tool, on a cell known to be on the field:
// the count follows the ball, then the colour is written, erasing included.
void MapEditor::PaintFieldCell(int col, int row)
{
    tBall& cell = Cell(col, row);
    if (cell.Present && !EditorPaint)
        EditorBallCount -= 1;
    else if (!cell.Present && EditorPaint)
        EditorBallCount += 1;
    if (cell.Present != EditorPaint) {
        cell.Present = EditorPaint;
        Revision += 1;
    }
    SetCellColor(col, row);
}

// Whatever a press paints belongs to the step of that press, even when the
// press started before the history was last cleared.
void MapEditor::EnsureStepOpen()
{
    if (!History.StepOpen())
        History.OpenStep(EditorField, EditorBallCount);
}

void MapEditor::CloseStep() { History.CloseStep(EditorField, EditorBallCount); }

// An undo or redo in the middle of a press: what the press painted so far
// becomes a step of its own, and the press paints no more until the next one.
void MapEditor::EndPress()
{
    if (History.StepOpen())
        CloseStep();
    EditorButtonDown = false;
}

PixelPos EditorCellToPixel(int col, int row) { return CellToPixel(Clamped(col), Clamped(row), 0); }

CellPos EditorPixelToCell(int x, int y) { return PixelToCell(Clamped(x), Clamped(y), 0); }

bool EditorInField(int col, int row)
{
    if (row < 1 || row > EditorRows || col < 1)
        return false;
    return col <= ((row % 2 != 0) ? FieldColumns : FieldColumns - 1);
}

void MapEditor::SetCellColor(int col, int row)
{
    if (!EditorInField(col, row))
        return;
    // Only the six colours ever reach a cell; anything else in EditorColor draws one.
    const std::int32_t chosen = ColorIndex(EditorColor);
    const std::int32_t color = IsBallColor(chosen) ? chosen : random_.Next(ColorKinds);
    tBall& cell = Cell(col, row);
    if (cell.Color != color) {
        cell.Color = color;
        Revision += 1;
    }
}

void MapEditor::PaintCell(int col, int row)
{
    if (EditorInField(col, row))
        PaintFieldCell(col, row);
}

void MapEditor::BrushAt(int x, int y)
{
    const CellPos cell = EditorPixelToCell(x, y);
    PaintCell(cell.column, cell.row);
}

void MapEditor::PaintRing(int x, int y)
{
    const CellPos centre = EditorPixelToCell(x, y);
    for (const CellPos& n : RingNeighboursOf(centre.column, centre.row).cells)
        PaintCell(n.column, n.row);
}

void MapEditor::PaintDisc(int x, int y)
{
    PaintRing(x, y);
    BrushAt(x, y);
}

void MapEditor::PaintLine(int col1, int row1, int col2, int row2)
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
        const bool inBox =
            c.column >= firstCol && c.column <= lastCol && c.row >= firstRow && c.row <= lastRow;
        if (inBox && EditorInField(c.column, c.row))
            PaintFieldCell(c.column, c.row);
        px += sx;
        py += sy;
    }
}

void MapEditor::FloodPaint(int x, int y)
{
    const CellPos start = EditorPixelToCell(x, y);
    if (EditorInField(start.column, start.row)) {
        const tBall& cell = Cell(start.column, start.row);
        FloodVisit(start.column, start.row, cell.Present ? BallHueOf(cell.Color) : BallHue::EmptyTarget);
    }
    // The walk's marks go, and with them any other mark on the field.
    for (int col = 1; col <= FieldColumns; ++col)
        for (int row = 1; row <= EditorRows; ++row)
            SetMark(col, row, false);
}

void MapEditor::FloodVisit(int c, int r, BallHue target)
{
    if (!EditorInField(c, r))
        return;
    tBall& cell = Cell(c, r);
    const bool alike = cell.Present ? cell.Color == ColorIndex(target) : target == BallHue::EmptyTarget;
    // A painted cell is kept from a second visit by its mark, not by its new
    // state: a fill with the group's own colour would otherwise never end.
    if (!alike || cell.Linked)
        return;
    PaintFieldCell(c, r);
    cell.Linked = true;
    for (const CellPos& n : RingNeighboursOf(c, r).cells)
        FloodVisit(n.column, n.row, target);
}

void MapEditor::EditorMouseDown(int x, int y, bool paint)
{
    // A press whose release never came ends here.
    if (History.StepOpen())
        CloseStep();
    EditorButtonDown = true;
    EditorSaved = false;
    EditorPaint = paint;
    History.OpenStep(EditorField, EditorBallCount);

    if (EditorTool == PaintTool::Line) {
        const CellPos cell = EditorPixelToCell(x, y);
        if (!EditorInField(cell.column, cell.row))
            return;
        if (!LinePending) {
            LineStartCol = cell.column;
            LineStartRow = cell.row;
            SetMark(cell.column, cell.row, true);
            LinePending = true;
        } else {
            LinePending = false;
            if (EditorInField(LineStartCol, LineStartRow))
                SetMark(LineStartCol, LineStartRow, false);
            PaintLine(LineStartCol, LineStartRow, cell.column, cell.row);
            // The line is a step by itself, whatever the release does.
            CloseStep();
            History.OpenStep(EditorField, EditorBallCount);
        }
        return;
    }

    LinePending = false;
    if (EditorInField(LineStartCol, LineStartRow))
        SetMark(LineStartCol, LineStartRow, false);
}

void MapEditor::EditorHover(int x, int y)
{
    if (Painting() && EditorTool == PaintTool::Brush) {
        EnsureStepOpen();
        BrushAt(x, y);
    }
}

void MapEditor::EditorMouseUp(int x, int y)
{
    if (Painting()) {
        EnsureStepOpen();
        switch (EditorTool) {
        case PaintTool::Circle:
            PaintRing(x, y);
            break;
        case PaintTool::Brush:
            BrushAt(x, y);
            break;
        case PaintTool::FilledCircle:
            PaintDisc(x, y);
            break;
        case PaintTool::Fill:
            FloodPaint(x, y);
            break;
        case PaintTool::Line:  // the line acts on presses
            break;
        }
    }
    if (History.StepOpen())
        CloseStep();
    EditorButtonDown = false;
}

void MapEditor::EditorAbandonPress() { EndPress(); }

bool MapEditor::EditorLoadField(bool fromFile, const std::string& fileName)
{
    // A file that cannot be read changes nothing: the map being edited stays as it was, unsaved
    // or not, with its history.
    if (fromFile && !ReadMap(EditorField, fileName, messages_))
        return false;
    EditorSaved = false;
    EditorBallCount = 0;
    if (fromFile) {
        for (int col = 1; col <= FieldColumns; ++col)
            for (int row = 1; row <= EditorRows; ++row) {
                tBall& cell = Cell(col, row);
                cell.Linked = false;
                if (cell.Present)
                    EditorBallCount += 1;
            }
    } else {
        for (int col = 1; col <= FieldColumns; ++col)
            for (int row = 1; row <= EditorRows; ++row)
                Cell(col, row).Present = false;
    }
    for (int col = 1; col <= FieldColumns; ++col)
        Cell(col, StoredRows).Present = false;

    // A press still held goes on as a step of the new map (EnsureStepOpen).
    History.Clear();
    Revision += 1;
    return true;
}

EditorSaveResult MapEditor::EditorSave(const std::string& fileName)
{
    if (EditorBallCount <= 0)
        return EditorSaveResult::NothingToWrite;
    return WriteMap(EditorField, fileName, messages_) ? EditorSaveResult::Written : EditorSaveResult::Failed;
}

bool MapEditor::CanUndo() const { return History.CanUndo() || History.OpenStepChanged(EditorField); }

bool MapEditor::CanRedo() const { return History.CanRedo() && !History.OpenStepChanged(EditorField); }

bool MapEditor::EditorUndo()
{
    EndPress();
    if (!History.Undo(EditorField, EditorBallCount))
        return false;
    EditorSaved = false;
    Revision += 1;
    return true;
}

bool MapEditor::EditorRedo()
{
    EndPress();
    if (!History.Redo(EditorField, EditorBallCount))
        return false;
    EditorSaved = false;
    Revision += 1;
    return true;
}
