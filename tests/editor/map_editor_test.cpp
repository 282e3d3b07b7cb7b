// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace {

using Cells = std::set<std::pair<int, int>>;

// The editor test with looks at the whole field.
class MapEditorTest : public EditorTest {
protected:
    // The cells of rows 1..14 that hold a ball.
    Cells BallCells() const
    {
        Cells cells;
        for (int col = 1; col <= FieldColumns; ++col)
            for (int row = 1; row <= EditorRows; ++row)
                if (At(col, row).Present)
                    cells.insert({col, row});
        return cells;
    }

    bool AnyMark() const
    {
        for (int col = 1; col <= FieldColumns; ++col)
            for (int row = 1; row <= EditorRows; ++row)
                if (At(col, row).Linked)
                    return true;
        return false;
    }

    // Every cell of the editing field but the given ones holds a ball of colour 5.
    void FillAllBut(const Cells& holes)
    {
        for (int col = 1; col <= FieldColumns; ++col)
            for (int row = 1; row <= EditorRows; ++row)
                if (EditorInField(col, row) && !holes.count({col, row})) {
                    Editor.EditorField[col][row].Present = true;
                    Editor.EditorField[col][row].Color = 5;
                    Editor.EditorBallCount += 1;
                }
    }
};

using EditorGeometryTest = MapEditorTest;
using EditorToolTest = MapEditorTest;
using EditorPressTest = MapEditorTest;

TEST_F(EditorGeometryTest, CellOriginsFollowTheRowsWithoutACeilingShift)
{
    const int rowTops[] = {37, 65, 92, 120, 148, 176, 203, 231, 259, 286, 314, 342, 370, 397};
    for (int row = 1; row <= EditorRows; ++row) {
        EXPECT_EQ(EditorCellToPixel(1, row).y, rowTops[row - 1]) << row;
        EXPECT_EQ(EditorCellToPixel(1, row).x, row % 2 != 0 ? 5 : 21) << row;
    }
    EXPECT_EQ(EditorCellToPixel(10, 1), (PixelPos{293, 37}));
    EXPECT_EQ(EditorCellToPixel(9, 2), (PixelPos{277, 65}));
    // Every centre leads back to its own cell.
    for (int col = 1; col <= FieldColumns; ++col)
        for (int row = 1; row <= EditorRows; ++row) {
            const PixelPos c = Centre(col, row);
            EXPECT_EQ(EditorPixelToCell(c.x, c.y), (CellPos{col, row})) << col << "," << row;
        }
}

// Column ties go to the even neighbour, so on odd rows x 37 is still column 1
// but x 69 is already column 3; y 34 lies above the field.
TEST_F(EditorGeometryTest, PixelBandsRoundTiesToEven)
{
    const struct {
        int x, y;
        CellPos cell;
    } cases[] = {
        {37, 53, {1, 1}},  {38, 53, {2, 1}},  {68, 53, {2, 1}},    {69, 53, {3, 1}},    {101, 53, {3, 1}},
        {5, 53, {1, 1}},   {4, 53, {0, 1}},   {2, 53, {0, 1}},     {327, 53, {11, 1}},  {21, 81, {0, 2}},
        {22, 81, {1, 2}},  {52, 81, {1, 2}},  {53, 81, {2, 2}},    {85, 81, {2, 2}},    {86, 81, {3, 2}},
        {165, 7, {5, -1}}, {165, 8, {5, 0}},  {165, 34, {5, 0}},   {165, 35, {5, 1}},   {165, 62, {5, 1}},
        {165, 63, {5, 2}}, {165, 90, {5, 2}}, {165, 396, {5, 14}}, {165, 422, {5, 14}}, {165, 423, {5, 15}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditorPixelToCell(c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST_F(EditorGeometryTest, EditingFieldHasRowsOneToFourteenOf133Cells)
{
    int cells = 0;
    for (int col = -1; col <= 12; ++col)
        for (int row = -1; row <= 17; ++row)
            cells += EditorInField(col, row);
    EXPECT_EQ(cells, 133);
    EXPECT_TRUE(EditorInField(10, 13));
    EXPECT_FALSE(EditorInField(10, 14));
    EXPECT_TRUE(EditorInField(9, 14));
    EXPECT_FALSE(EditorInField(1, 15));
    EXPECT_FALSE(EditorInField(1, 0));
    EXPECT_FALSE(EditorInField(0, 1));
}

// Positions far off the screen are simply off the field.
TEST_F(EditorGeometryTest, ExtremePositionsAreOffTheField)
{
    const int extremes[] = {-2147483647 - 1, -100000, 100000, 2147483647};
    for (int x : extremes)
        for (int y : extremes) {
            const CellPos cell = EditorPixelToCell(x, y);
            EXPECT_FALSE(EditorInField(cell.column, cell.row));
            Editor.BrushAt(x, y);
            Editor.PaintRing(x, y);
            Editor.FloodPaint(x, y);
        }
    EditorCellToPixel(2147483647, -2147483647 - 1);
    Editor.PaintLine(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647);
    EXPECT_EQ(Editor.EditorBallCount, BallsOnEditingRows());
}

TEST_F(EditorToolTest, FillOnAnEmptyFieldFillsAll133Cells)
{
    for (const CellPos start : {CellPos{1, 1}, CellPos{9, 14}, CellPos{5, 7}}) {
        NewEditor();
        Tool(PaintTool::Fill, 3);
        Click(start.column, start.row);
        EXPECT_EQ(Editor.EditorBallCount, 133);
        EXPECT_EQ(BallsOnEditingRows(), 133);
        for (const auto& [col, row] : BallCells())
            EXPECT_EQ(At(col, row).Color, 3);
        EXPECT_FALSE(AnyMark());
    }
}

// The group is what is 6-connected and of the start ball's colour; a ball of
// the same colour that only touches the group through another colour stays.
TEST_F(EditorToolTest, RightButtonFillRemovesTheWholeGroupOfThatColour)
{
    const Cells group = {{3, 3}, {4, 3}, {3, 4}, {4, 5}, {4, 6}};
    for (const auto& [col, row] : group)
        Put(col, row, 2);
    Put(6, 3, 2);  // same colour, but only (5, 3) of another colour lies between
    Put(5, 3, 1);
    Put(4, 4, 0);  // touches the group
    Tool(PaintTool::Fill, 4);
    Click(3, 3, false);
    EXPECT_EQ(BallCells(), (Cells{{6, 3}, {5, 3}, {4, 4}}));
    EXPECT_EQ(Editor.EditorBallCount, 3);
    for (const auto& [col, row] : group)
        EXPECT_EQ(At(col, row).Color, 4) << "an erased cell takes the current colour";
    EXPECT_EQ(At(6, 3).Color, 2);
    EXPECT_FALSE(AnyMark());
}

// Erasing empty cells leaves them empty but writes the colour into every
// connected empty cell; a closed row of balls bounds the region.
TEST_F(EditorToolTest, RightButtonFillOnEmptyCellsWritesOnlyTheColour)
{
    for (int col = 1; col <= 10; ++col)
        Put(col, 3, 1);
    Tool(PaintTool::Fill, 5);
    Click(4, 2, false);
    EXPECT_EQ(Editor.EditorBallCount, 10);
    EXPECT_EQ(BallsOnEditingRows(), 10);
    for (int col = 1; col <= 10; ++col) {
        EXPECT_EQ(At(col, 1).Color, 5);
        EXPECT_EQ(At(col, 3).Color, 1);
        EXPECT_EQ(At(col, 4).Color, 0) << "beyond the closed row";
        if (col <= 9) {
            EXPECT_EQ(At(col, 2).Color, 5);
        }
    }
    EXPECT_EQ(At(10, 2).Color, 0) << "off the field";
}

// In random mode each cell draws its own colour in the order the fill reaches
// it: from (2, 1) to the right (a ball), to the left (1, 1), and from there
// below to (1, 2).
TEST_F(EditorToolTest, RandomFillDrawsAColourPerCellInVisitingOrder)
{
    CountingRandom counting;
    randomColours.Use(counting);
    FillAllBut({{1, 1}, {2, 1}, {1, 2}});
    Tool(PaintTool::Fill, BallHue::Random);
    Click(2, 1);
    EXPECT_EQ(counting.draws, 3);
    EXPECT_EQ(At(2, 1).Color, 0);
    EXPECT_EQ(At(1, 1).Color, 1);
    EXPECT_EQ(At(1, 2).Color, 2);
    EXPECT_EQ(Editor.EditorBallCount, 133);
    EXPECT_FALSE(AnyMark());
}

// Painting a group with its own colour repaints each of its balls once and
// stops: the marks, not the colours, keep the walk from coming back.
TEST_F(EditorToolTest, FillOfAGroupWithItsOwnColourEnds)
{
    CountingRandom counting;
    randomColours.Use(counting);
    const Cells group = {{5, 5}, {6, 5}, {5, 6}, {5, 7}, {6, 7}};
    for (const auto& [col, row] : group)
        Put(col, row, 2);
    Put(4, 5, 3);
    Tool(PaintTool::Fill, 2);
    Click(5, 6);
    EXPECT_EQ(Editor.EditorBallCount, 6);
    EXPECT_EQ(At(4, 5).Color, 3);
    EXPECT_EQ(counting.draws, 0);
    EXPECT_FALSE(AnyMark());

    // In random mode the same group draws exactly one colour per ball.
    Tool(PaintTool::Fill, BallHue::Random);
    Click(5, 6);
    EXPECT_EQ(counting.draws, 5);
    EXPECT_EQ(Editor.EditorBallCount, 6);
}

// The fill clears every mark of rows 1..14 when it ends, also when the
// release missed the field; row 15 is not its business.
TEST_F(EditorToolTest, FillClearsTheMarksEvenWhenItMissesTheField)
{
    Editor.EditorField[3][3].Linked = true;
    Editor.EditorField[10][2].Linked = true;
    Editor.EditorField[4][14].Linked = true;
    Editor.EditorField[4][15].Linked = true;
    Editor.FloodPaint(165, 600);
    EXPECT_FALSE(AnyMark());
    EXPECT_TRUE(At(4, 15).Linked);
    EXPECT_EQ(Editor.EditorBallCount, 0);
}

// The ring paints the six neighbours that lie on the field, never the centre,
// which itself need not be on the field.
TEST_F(EditorToolTest, RingPaintsTheNeighboursOnTheField)
{
    const struct {
        const char* name;
        int x, y;
        Cells painted;
    } cases[] = {
        {"top left", 21, 53, {{2, 1}, {1, 2}}},
        {"top right", 309, 53, {{9, 1}, {9, 2}}},
        {"row 14", 165, 413, {{6, 14}, {4, 14}, {5, 13}, {6, 13}}},
        {"row 13", 149, 386, {{6, 13}, {4, 13}, {5, 14}, {5, 12}, {4, 14}, {4, 12}}},
        {"above the field", 165, 25, {{5, 1}, {6, 1}}},
        {"in the left wall", 2, 53, {{1, 1}}},
    };
    for (const auto& c : cases) {
        NewEditor();
        Tool(PaintTool::Circle, 1);
        ClickAt(c.x, c.y);
        EXPECT_EQ(BallCells(), c.painted) << c.name;
        EXPECT_EQ(Editor.EditorBallCount, static_cast<int>(c.painted.size())) << c.name;
        for (int col = 1; col <= FieldColumns; ++col)
            EXPECT_FALSE(At(col, 15).Present || At(col, 16).Present) << c.name;
    }
}

// Right, left, below, above, then the diagonal pair below and above, leaning
// left on odd rows and right on even rows; the disc's centre comes last.
TEST_F(EditorToolTest, RingAndDiscPaintInTheirOrder)
{
    CountingRandom counting;
    counting.script = {0, 1, 2, 3, 4, 5, 2};
    randomColours.Use(counting);
    Tool(PaintTool::FilledCircle, BallHue::Random);
    Click(5, 5);
    const std::pair<int, int> odd[] = {{6, 5}, {4, 5}, {5, 6}, {5, 4}, {4, 6}, {4, 4}, {5, 5}};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(At(odd[i].first, odd[i].second).Color, counting.script[i]) << i;

    NewEditor();
    counting.next = 0;
    Tool(PaintTool::Circle, BallHue::Random);
    Click(5, 4);
    const std::pair<int, int> even[] = {{6, 4}, {4, 4}, {5, 5}, {5, 3}, {6, 5}, {6, 3}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(At(even[i].first, even[i].second).Color, counting.script[i]) << i;
    EXPECT_FALSE(At(5, 4).Present);
}

TEST_F(EditorToolTest, DiscPaintsOverABallOfAnotherColour)
{
    Put(5, 5, 1);
    Put(6, 5, 2);
    Tool(PaintTool::FilledCircle, 4);
    Click(5, 5);
    EXPECT_EQ(BallCells().size(), 7u);
    EXPECT_EQ(Editor.EditorBallCount, 7) << "only the five empty cells add to the count";
    for (const auto& [col, row] : BallCells())
        EXPECT_EQ(At(col, row).Color, 4);
}

// Lines from one cell's picture to another's, sampled 19 times. The diagonal
// ones were worked out by hand from the sampling rule.
TEST_F(EditorToolTest, LinePaintsTheSampledCellsInsideItsBox)
{
    const struct {
        int col1, row1, col2, row2;
        Cells painted;
    } cases[] = {
        {4, 6, 4, 6, {{4, 6}}},
        {1, 1, 1, 13, {{1, 1}, {1, 3}, {1, 5}, {1, 7}, {1, 9}, {1, 11}, {1, 13}}},
        {1, 13, 1, 1, {{1, 1}, {1, 3}, {1, 5}, {1, 7}, {1, 9}, {1, 11}, {1, 13}}},
        {2,
         1,
         2,
         13,
         {{2, 1},
          {2, 2},
          {2, 3},
          {2, 4},
          {2, 5},
          {2, 6},
          {2, 7},
          {2, 8},
          {2, 9},
          {2, 10},
          {2, 11},
          {2, 12},
          {2, 13}}},
        {1, 1, 10, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}}},
        {10, 1, 1, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}}},
        {3,
         2,
         8,
         9,
         {{3, 2}, {4, 3}, {4, 4}, {5, 5}, {5, 6}, {6, 5}, {6, 6}, {6, 7}, {6, 8}, {7, 7}, {7, 8}, {8, 9}}},
        {9,
         14,
         1,
         2,
         {{1, 2},
          {2, 3},
          {2, 4},
          {3, 5},
          {3, 6},
          {4, 6},
          {5, 7},
          {5, 8},
          {6, 9},
          {6, 10},
          {7, 11},
          {8, 11},
          {8, 12},
          {9, 13},
          {9, 14}}},
    };
    for (const auto& c : cases) {
        NewEditor();
        Tool(PaintTool::Line, 2);
        Click(c.col1, c.row1);
        EXPECT_TRUE(Editor.LinePending);
        EXPECT_TRUE(At(c.col1, c.row1).Linked);
        EXPECT_TRUE(BallCells().empty());
        Click(c.col2, c.row2);
        EXPECT_FALSE(Editor.LinePending);
        EXPECT_FALSE(AnyMark());
        EXPECT_EQ(BallCells(), c.painted) << c.col1 << "," << c.row1 << " - " << c.col2 << "," << c.row2;
        EXPECT_EQ(Editor.EditorBallCount, static_cast<int>(c.painted.size()));
    }
}

// The second press decides between painting and erasing.
TEST_F(EditorToolTest, LineErasesWhenCompletedWithTheRightButton)
{
    for (int col = 1; col <= 10; ++col)
        Put(col, 1, 3);
    Tool(PaintTool::Line, 0);
    Click(2, 1, true);
    Click(9, 1, false);
    EXPECT_EQ(BallCells(), (Cells{{1, 1}, {10, 1}}));
    EXPECT_EQ(Editor.EditorBallCount, 2);
}

TEST_F(EditorToolTest, BrushPaintsTheCellUnderTheCursor)
{
    Tool(PaintTool::Brush, 0);
    Click(3, 3);
    EXPECT_EQ(At(3, 3).Color, 0);
    Tool(PaintTool::Brush, 4);
    Click(3, 3);
    EXPECT_EQ(At(3, 3).Color, 4) << "red over blue changes the colour only";
    EXPECT_EQ(Editor.EditorBallCount, 1);
    Click(6, 6, false);
    EXPECT_EQ(Editor.EditorBallCount, 1) << "erasing an empty cell";
    EXPECT_EQ(At(6, 6).Color, 4);
    EXPECT_FALSE(At(6, 6).Present);
}

// With a button held the brush acts at every poll and once more at the release.
TEST_F(EditorToolTest, RightDragWithTheBrushErasesEveryCellPassed)
{
    for (int col = 1; col <= 10; ++col)
        Put(col, 5, 1);
    Put(5, 6, 1);
    Tool(PaintTool::Brush, 1);
    Editor.EditorHover(Centre(5, 6).x, Centre(5, 6).y);  // no button: nothing
    EXPECT_EQ(Editor.EditorBallCount, 11);
    Editor.EditorMouseDown(Centre(1, 5).x, Centre(1, 5).y, false);
    EXPECT_EQ(Editor.EditorBallCount, 11) << "the press itself paints nothing";
    for (int col = 1; col <= 9; ++col)
        Editor.EditorHover(Centre(col, 5).x, Centre(col, 5).y);
    Editor.EditorMouseUp(Centre(10, 5).x, Centre(10, 5).y);
    EXPECT_EQ(BallCells(), (Cells{{5, 6}}));
    EXPECT_EQ(Editor.EditorBallCount, 1);
    Editor.EditorHover(Centre(5, 6).x, Centre(5, 6).y);
    EXPECT_EQ(Editor.EditorBallCount, 1) << "released: hovering paints no more";
}

// Only the brush paints while the button is held.
TEST_F(EditorToolTest, OtherToolsActOnlyAtTheRelease)
{
    const PaintTool tools[] = {PaintTool::Line, PaintTool::Circle, PaintTool::FilledCircle, PaintTool::Fill};
    for (PaintTool tool : tools) {
        NewEditor();
        Tool(tool, 1);
        Editor.EditorMouseDown(Centre(5, 5).x, Centre(5, 5).y, true);
        Editor.EditorHover(Centre(6, 6).x, Centre(6, 6).y);
        EXPECT_EQ(Editor.EditorBallCount, 0) << int(tool);
        Editor.EditorMouseUp(Centre(5, 5).x, Centre(5, 5).y);
        EXPECT_EQ(Editor.EditorBallCount, BallsOnEditingRows());
        EXPECT_FALSE(Editor.EditorButtonDown);
    }
}

// A line-tool press above the field, in a wall or below the field neither
// starts nor completes a line.
TEST_F(EditorPressTest, LinePressesOffTheFieldChangeNothing)
{
    const PixelPos offField[] = {{165, 20}, {165, 34}, {2, 53}, {327, 53}, {165, 500}, {309, 81}};
    Tool(PaintTool::Line, 2);
    for (const PixelPos& p : offField) {
        ClickAt(p.x, p.y);
        EXPECT_FALSE(Editor.LinePending) << p.x << "," << p.y;
        EXPECT_FALSE(AnyMark());
    }
    Click(4, 4);
    for (const PixelPos& p : offField) {
        ClickAt(p.x, p.y);
        EXPECT_TRUE(Editor.LinePending) << p.x << "," << p.y;
        EXPECT_TRUE(At(4, 4).Linked);
    }
    EXPECT_EQ(Editor.EditorBallCount, 0);
    Click(4, 6);
    EXPECT_EQ(BallCells(), (Cells{{4, 4}, {4, 6}}));
}

TEST_F(EditorPressTest, AnotherToolsPressCancelsAPendingLine)
{
    Tool(PaintTool::Line, 2);
    Click(3, 3);
    Editor.EditorTool = PaintTool::Fill;  // choosing a tool alone keeps the line
    EXPECT_TRUE(Editor.LinePending);
    EXPECT_TRUE(At(3, 3).Linked);
    Editor.EditorMouseDown(Centre(7, 7).x, Centre(7, 7).y, true);
    EXPECT_FALSE(Editor.LinePending);
    EXPECT_FALSE(AnyMark());
    EXPECT_EQ(Editor.EditorBallCount, 0) << "the press paints nothing";
    Editor.EditorMouseUp(Centre(7, 7).x, Centre(7, 7).y);
    EXPECT_EQ(Editor.EditorBallCount, 133);
}

TEST_F(EditorPressTest, EveryPressMakesTheMapUnsaved)
{
    const PaintTool tools[] = {PaintTool::Line, PaintTool::Circle, PaintTool::FilledCircle, PaintTool::Fill,
                               PaintTool::Brush};
    for (PaintTool tool : tools) {
        Editor.EditorSaved = true;
        Tool(tool, 1);
        ClickAt(165, 600, false);
        EXPECT_FALSE(Editor.EditorSaved) << int(tool);
        EXPECT_EQ(Editor.EditorBallCount, 0);
    }
}

// Only the six colours reach a cell, whatever EditorColor holds.
TEST_F(EditorToolTest, ColoursOutsideTheSixAreDrawnAtRandom)
{
    const std::int32_t colours[] = {6, 7, -1, 224};
    for (std::int32_t colour : colours) {
        Tool(PaintTool::Fill, colour);
        Click(1, 1);
        for (const auto& [col, row] : BallCells()) {
            EXPECT_GE(At(col, row).Color, 0) << colour;
            EXPECT_LT(At(col, row).Color, ColorKinds) << colour;
        }
    }
}

// The screen is composed again only when the revision moved.
TEST_F(EditorPressTest, RevisionMovesExactlyWhenTheScreenChanges)
{
    Tool(PaintTool::Brush, 2);
    std::uint64_t seen = Editor.Revision;
    Click(4, 4);
    EXPECT_NE(Editor.Revision, seen) << "a ball";
    seen = Editor.Revision;
    Editor.EditorMouseDown(Centre(4, 4).x, Centre(4, 4).y, true);
    for (int i = 0; i < 5; ++i)
        Editor.EditorHover(Centre(4, 4).x, Centre(4, 4).y);
    Editor.EditorMouseUp(Centre(4, 4).x, Centre(4, 4).y);
    Editor.EditorHover(Centre(6, 6).x, Centre(6, 6).y);
    EXPECT_EQ(Editor.Revision, seen) << "painting the same ball again shows nothing new";
    Tool(PaintTool::Line, 2);
    Click(7, 7);
    EXPECT_NE(Editor.Revision, seen) << "the start mark";
    seen = Editor.Revision;
    Tool(PaintTool::Circle, 2);
    ClickAt(165, 600);
    EXPECT_NE(Editor.Revision, seen) << "the mark went";
}

}  // namespace
