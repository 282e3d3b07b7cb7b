// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace {

// A field with balls of every colour, some leftovers in the unused fields and
// rows 15 and 16 holding something, so that a wrong write back shows.
void Scatter(MapEditor& Editor)
{
    for (int col = 1; col <= FieldColumns; ++col)
        for (int row = 1; row <= FieldRows; ++row) {
            tBall& cell = Editor.EditorField[col][row];
            cell.X = col * 3.5;
            cell.Next = static_cast<std::uint32_t>(row);
            cell.Color = (col * 5 + row) % ColorKinds;
            cell.Present = (col + 2 * row) % 5 < 2 && (row > EditorRows || EditorInField(col, row));
        }
    Editor.EditorBallCount = EditingRowBalls(Editor);
}

struct ToolCase {
    const char* name;
    std::function<void(MapEditor& Editor)> act;
};

// One gesture of each tool, painting and erasing, fixed and random colours.
const ToolCase toolCases[] = {
    {"brush drag",
     [](MapEditor& Editor) {
         Editor.EditorTool = PaintTool::Brush;
         Editor.EditorMouseDown(Centre(2, 2).x, Centre(2, 2).y, true);
         for (int col = 2; col <= 8; ++col)
             Editor.EditorHover(Centre(col, 3).x, Centre(col, 3).y);
         Editor.EditorMouseUp(Centre(8, 4).x, Centre(8, 4).y);
     }},
    {"brush erasing",
     [](MapEditor& Editor) {
         Editor.EditorTool = PaintTool::Brush;
         Editor.EditorMouseDown(Centre(1, 1).x, Centre(1, 1).y, false);
         for (int row = 1; row <= 14; ++row)
             Editor.EditorHover(Centre(3, row).x, Centre(3, row).y);
         Editor.EditorMouseUp(Centre(3, 14).x, Centre(3, 14).y);
     }},
    {"ring",
     [](MapEditor& Editor) {
         Editor.EditorTool = PaintTool::Circle;
         Editor.EditorMouseDown(Centre(5, 6).x, Centre(5, 6).y, true);
         Editor.EditorMouseUp(Centre(5, 6).x, Centre(5, 6).y);
     }},
    {"disc",
     [](MapEditor& Editor) {
         Editor.EditorTool = PaintTool::FilledCircle;
         Editor.EditorMouseDown(Centre(4, 9).x, Centre(4, 9).y, true);
         Editor.EditorMouseUp(Centre(4, 9).x, Centre(4, 9).y);
     }},
    {"fill of the empty cells",
     [](MapEditor& Editor) {
         Editor.EditorTool = PaintTool::Fill;
         Editor.EditorMouseDown(0, 0, true);
         Editor.EditorMouseUp(Centre(1, 2).x, Centre(1, 2).y);
     }},
    {"fill erasing a group",
     [](MapEditor& Editor) {
         Editor.EditorTool = PaintTool::Fill;
         Editor.EditorMouseDown(0, 0, false);
         Editor.EditorMouseUp(Centre(1, 1).x, Centre(1, 1).y);
     }},
    {"line",
     [](MapEditor& Editor) {
         Editor.EditorTool = PaintTool::Line;
         Editor.EditorMouseDown(Centre(1, 1).x, Centre(1, 1).y, true);
         Editor.EditorMouseUp(Centre(1, 1).x, Centre(1, 1).y);
         Editor.EditorMouseDown(Centre(9, 14).x, Centre(9, 14).y, true);
         Editor.EditorMouseUp(Centre(9, 14).x, Centre(9, 14).y);
     }},
};

using EditHistoryTest = EditorTest;

// Each tool's step taken back gives every byte of all 160 cells and the count
// back; put back again, it gives the field after the step, for fixed and for
// random colours (which are not drawn again).
TEST_F(EditHistoryTest, EachToolsStepIsTakenBackAndPutBackExactly)
{
    for (BallHue colour : {BallHue::Yellow, BallHue::Random}) {
        for (const ToolCase& tool : toolCases) {
            const std::string name =
                std::string(tool.name) + ", colour " + std::to_string(ColorIndex(colour));
            NewEditor();
            Scatter(Editor);
            Editor.EditorColor = colour;
            const BallGrid before = Editor.EditorField;
            const int countBefore = Editor.EditorBallCount;
            tool.act(Editor);
            const BallGrid after = Editor.EditorField;
            const int countAfter = Editor.EditorBallCount;
            ASSERT_NE(FirstDifference(before, after), "") << name << ": the gesture changed nothing";
            ASSERT_TRUE(Editor.CanUndo()) << name;
            EXPECT_EQ(Editor.History.UndoSteps(), 1u) << name;

            ASSERT_TRUE(Editor.EditorUndo()) << name;
            EXPECT_EQ(FirstDifference(Editor.EditorField, before), "") << name;
            EXPECT_EQ(Editor.EditorBallCount, countBefore) << name;
            EXPECT_FALSE(Editor.CanUndo()) << name;
            EXPECT_TRUE(Editor.CanRedo()) << name;

            ASSERT_TRUE(Editor.EditorRedo()) << name;
            EXPECT_EQ(FirstDifference(Editor.EditorField, after), "") << name;
            EXPECT_EQ(Editor.EditorBallCount, countAfter) << name;
            EXPECT_FALSE(Editor.CanRedo()) << name;
        }
    }
}

TEST_F(EditHistoryTest, UndoAndRedoMakeTheMapUnsavedAndMoveTheRevision)
{
    Tool(PaintTool::Brush, 2);
    Click(3, 3);
    Editor.EditorSaved = true;
    std::uint64_t seen = Editor.Revision;
    EXPECT_TRUE(Editor.EditorUndo());
    EXPECT_FALSE(Editor.EditorSaved);
    EXPECT_NE(Editor.Revision, seen);

    Editor.EditorSaved = true;
    seen = Editor.Revision;
    EXPECT_TRUE(Editor.EditorRedo());
    EXPECT_FALSE(Editor.EditorSaved);
    EXPECT_NE(Editor.Revision, seen);

    // Nothing to do: nothing changes.
    Editor.EditorSaved = true;
    seen = Editor.Revision;
    EXPECT_FALSE(Editor.EditorRedo());
    EXPECT_TRUE(Editor.EditorSaved);
    EXPECT_EQ(Editor.Revision, seen);
}

// Presses that change nothing leave no step: off the field, a line's first
// press, erasing where nothing is with the colour the cells already hold,
// painting a ball with its own colour.
TEST_F(EditHistoryTest, APressThatChangesNothingAddsNoStep)
{
    Tool(PaintTool::Brush, 0);
    ClickAt(165, 600);
    Click(4, 4, false);
    Tool(PaintTool::Line, 0);
    Click(6, 6);
    Tool(PaintTool::Circle, 0);
    ClickAt(-200, -200);
    Put(2, 2, 0);
    Tool(PaintTool::Fill, 0);
    Click(2, 2);
    EXPECT_FALSE(Editor.CanUndo());
    EXPECT_EQ(Editor.History.Steps(), 0u);
}

// One press to its release is one step however many cells the brush passes.
TEST_F(EditHistoryTest, ABrushDragIsOneStep)
{
    Tool(PaintTool::Brush, BallHue::Random);
    Editor.EditorMouseDown(Centre(1, 1).x, Centre(1, 1).y, true);
    for (int i = 0; i < 50; ++i)
        Editor.EditorHover(Centre(1 + i % 9, 1 + i % 14).x, Centre(1 + i % 9, 1 + i % 14).y);
    Editor.EditorMouseUp(Centre(1, 1).x, Centre(1, 1).y);
    EXPECT_EQ(Editor.History.Steps(), 1u);
    EXPECT_TRUE(Editor.EditorUndo());
    EXPECT_EQ(BallsOnEditingRows(), 0);
    EXPECT_EQ(Editor.EditorBallCount, 0);
}

TEST_F(EditHistoryTest, ANewStepAfterAnUndoDropsWhatCouldBeRedone)
{
    Tool(PaintTool::Brush, 1);
    Click(1, 1);
    Click(2, 1);
    Click(3, 1);
    EXPECT_TRUE(Editor.EditorUndo());
    EXPECT_TRUE(Editor.EditorUndo());
    EXPECT_TRUE(Editor.CanRedo());
    Click(5, 5);
    EXPECT_FALSE(Editor.CanRedo());
    EXPECT_EQ(Editor.History.Steps(), 2u);
    EXPECT_TRUE(Editor.EditorUndo());
    EXPECT_TRUE(Editor.EditorUndo());
    EXPECT_FALSE(Editor.EditorUndo());
    EXPECT_EQ(BallsOnEditingRows(), 0);
}

// The start mark of a pending line is no part of a step: an undo neither
// cancels the line nor removes the mark, and the line's completing press is a
// step of its own.
TEST_F(EditHistoryTest, APendingLineOutlivesAnUndo)
{
    Tool(PaintTool::Brush, 1);
    Click(2, 2);
    Tool(PaintTool::Line, 1);
    Click(5, 5);
    EXPECT_TRUE(Editor.EditorUndo());
    EXPECT_TRUE(Editor.LinePending);
    EXPECT_TRUE(At(5, 5).Linked);
    EXPECT_FALSE(At(2, 2).Present);
    Click(5, 7);
    EXPECT_EQ(Editor.EditorBallCount, 2);
    EXPECT_TRUE(Editor.EditorUndo());
    EXPECT_EQ(Editor.EditorBallCount, 0);
    EXPECT_FALSE(Editor.LinePending) << "the completed line stays completed";
    EXPECT_FALSE(At(5, 5).Linked);
}

// Undo in the middle of a press: what the press painted so far is a step of
// its own and is taken back; the press paints no more until the next one.
TEST_F(EditHistoryTest, UndoDuringAPressEndsThePressFirst)
{
    Tool(PaintTool::Brush, 2);
    Click(1, 1);
    Editor.EditorMouseDown(Centre(3, 3).x, Centre(3, 3).y, true);
    Editor.EditorHover(Centre(3, 3).x, Centre(3, 3).y);
    Editor.EditorHover(Centre(4, 3).x, Centre(4, 3).y);
    EXPECT_TRUE(Editor.CanUndo());
    EXPECT_TRUE(Editor.EditorUndo());
    EXPECT_FALSE(Editor.EditorButtonDown);
    EXPECT_EQ(BallsOnEditingRows(), 1);
    Editor.EditorHover(Centre(5, 3).x, Centre(5, 3).y);
    Editor.EditorMouseUp(Centre(6, 3).x, Centre(6, 3).y);
    EXPECT_EQ(BallsOnEditingRows(), 1);
    EXPECT_TRUE(Editor.CanRedo());
    EXPECT_TRUE(Editor.EditorRedo());
    EXPECT_EQ(BallsOnEditingRows(), 3);

    // A fill pressed but not yet released: the undo takes back the last step
    // and the release no longer fills.
    Tool(PaintTool::Fill, 4);
    Editor.EditorMouseDown(Centre(7, 7).x, Centre(7, 7).y, true);
    EXPECT_FALSE(Editor.CanRedo());
    EXPECT_TRUE(Editor.EditorUndo());
    Editor.EditorMouseUp(Centre(7, 7).x, Centre(7, 7).y);
    EXPECT_EQ(BallsOnEditingRows(), 1);
    EXPECT_EQ(Editor.EditorBallCount, 1);
}

TEST_F(EditHistoryTest, ALoadStartsTheHistoryOver)
{
    Tool(PaintTool::Brush, 1);
    Click(1, 1);
    Click(2, 1);
    EXPECT_TRUE(Editor.EditorUndo());
    Editor.EditorLoadField(false, "");
    EXPECT_FALSE(Editor.CanUndo());
    EXPECT_FALSE(Editor.CanRedo());

    // A press held through a load belongs to the new map.
    Editor.EditorMouseDown(Centre(3, 3).x, Centre(3, 3).y, true);
    Editor.EditorLoadField(false, "");
    Editor.EditorHover(Centre(4, 4).x, Centre(4, 4).y);
    Editor.EditorMouseUp(Centre(4, 4).x, Centre(4, 4).y);
    EXPECT_TRUE(Editor.EditorUndo());
    EXPECT_EQ(BallsOnEditingRows(), 0);
    EXPECT_EQ(Editor.EditorBallCount, 0);
}

// A long run of gestures, undos and redos: the count always matches the
// balls, and undoing everything gives the starting field back.
TEST_F(EditHistoryTest, RandomStepsUndosAndRedosKeepTheCount)
{
    Scatter(Editor);
    const BallGrid start = Editor.EditorField;
    std::mt19937 pick(11);
    auto below = [&pick](int n) { return std::uniform_int_distribution<int>(0, n - 1)(pick); };
    for (int step = 0; step < 8000; ++step) {
        const int x = below(400) - 35;
        const int y = below(500) - 40;
        switch (below(9)) {
        case 0:
            Tool(static_cast<PaintTool>(below(5)), below(7));
            break;
        case 1:
        case 2:
            Editor.EditorMouseDown(x, y, below(3) != 0);
            break;
        case 3:
            Editor.EditorHover(x, y);
            break;
        case 4:
        case 5:
            Editor.EditorMouseUp(x, y);
            break;
        case 6:
        case 7:
            Editor.EditorUndo();
            break;
        default:
            Editor.EditorRedo();
            break;
        }
        ASSERT_EQ(Editor.EditorBallCount, BallsOnEditingRows()) << "step " << step;
    }
    Editor.EditorMouseUp(0, 0);
    while (Editor.EditorUndo()) {}
    // Marks are no part of the history; everything else comes back.
    for (int col = 1; col <= FieldColumns; ++col)
        for (int row = 1; row <= EditorRows; ++row)
            Editor.EditorField[col][row].Linked = false;
    EXPECT_EQ(FirstDifference(Editor.EditorField, start), "");
}

EditStep StepOf(std::size_t cells)
{
    EditStep step;
    for (std::size_t i = 0; i < cells; ++i)
        step.cells.push_back({static_cast<std::uint8_t>(1 + i % 10),
                              static_cast<std::uint8_t>(1 + i / 10 % 14), false, true, 0, 1});
    step.cells.shrink_to_fit();
    step.countAfter = static_cast<std::int32_t>(cells);
    return step;
}

// At worst every step changes all 133 cells: 1,644 bytes a step. A thousand
// of them fit; beyond the budget the oldest go, and the history never holds
// more than 1.9 MB, however the steps come.
TEST(EditHistoryBudgetTest, AThousandLargestStepsFitAndTheBudgetHolds)
{
    EditHistory history;
    EXPECT_EQ(EditHistory::StepBytes(StepOf(133)), 1644u);
    for (int i = 0; i < 1000; ++i)
        history.Push(StepOf(133));
    EXPECT_EQ(history.Steps(), 1000u);
    EXPECT_EQ(history.Bytes(), 1'644'000u);
    for (int i = 0; i < 500; ++i)
        history.Push(StepOf(133));
    EXPECT_LE(history.Bytes(), EditHistory::ByteBudget);
    EXPECT_GE(history.Steps(), 1000u);
    EXPECT_LT(history.Steps(), 1500u);
    EXPECT_EQ(history.UndoSteps(), history.Steps());

    EditHistory small;
    for (int i = 0; i < 100'000; ++i)
        small.Push(StepOf(1 + i % 3));
    EXPECT_LE(small.Bytes(), EditHistory::ByteBudget);
    EXPECT_LT(EditHistory::ByteBudget, 2'000'000u);
}

// Fills that repaint the whole field, each its own colour: beyond the budget
// the oldest steps go, the history still holds at least a thousand, and
// undoing all it holds leads back to the field of the oldest step it kept.
TEST_F(EditHistoryTest, DroppingTheOldestStepsKeepsTheNewestUndoable)
{
    constexpr int Fills = 1300;
    for (int i = 0; i < Fills; ++i) {
        Tool(PaintTool::Fill, i % ColorKinds);
        Click(1, 1);
    }
    const std::size_t kept = Editor.History.Steps();
    EXPECT_GE(kept, 1000u);
    EXPECT_LT(kept, static_cast<std::size_t>(Fills));
    EXPECT_LE(Editor.History.Bytes(), EditHistory::ByteBudget);
    std::size_t undone = 0;
    while (Editor.EditorUndo())
        ++undone;
    EXPECT_EQ(undone, kept);
    const int colour = (Fills - 1 - static_cast<int>(kept)) % ColorKinds;
    EXPECT_EQ(Editor.EditorBallCount, 133);
    EXPECT_EQ(At(5, 5).Color, colour);
    EXPECT_EQ(At(9, 14).Color, colour);
}

}  // namespace
