// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <filesystem>

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "engine/map_file.h"
#include "support/recording_messages.h"
#include "support/temp_folder.h"

namespace {

// Checks how the map editor reads, writes and empties its field, using real files in a temporary
// folder. MapOnDisk builds a patterned grid, WriteMap or EncodeMap turns it into a file, and
// EditorLoadField and EditorSave carry it into and out of the editor. The result is then compared
// cell by cell or byte by byte. The first argument of EditorLoadField chooses between reading the
// named file and starting an empty field. The editor and the message log come from the base
// fixture, and the log keeps growing within a test unless it is cleared.
class EditorFilesTest : public EditorTest {
protected:
    // A map with balls, leftovers in the fields the editor does not use, and
    // marks and balls where a load must clear them.
    static BallGrid MapOnDisk()
    {
        BallGrid grid{};
        for (int col = 1; col <= FieldColumns; ++col)
            for (int row = 1; row <= StoredRows; ++row) {
                tBall& cell = grid[col][row];
                // Each cell gets its own X, so a swapped row or column shows: cell (3, 7) holds
                // 3.07 and cell (7, 3) holds 7.03.
                cell.X = col + row / 100.0;
                cell.DY = -7.5;
                cell.Next = 0xdeadbeef;
                cell.PresentPadding = {0x11, static_cast<std::uint8_t>(col), 0x33};
                cell.LinkedPadding = {0xcc, static_cast<std::uint8_t>(row), 0xee};
                cell.Color = (col + row) % ColorKinds;
                // A ball lies where neither column nor row is a multiple of 3: (2, 2) has one
                // since 4 % 3 is 1, (3, 5) has none. EditorInField keeps balls off cells outside
                // the playing field.
                cell.Present = (col * row) % 3 != 0 && EditorInField(col, row);
                cell.Linked = (col + row) % 4 == 0;
            }
        // Replaces what the loop above set in the last stored row, so that the even columns hold
        // balls a load has to drop.
        for (int col = 1; col <= FieldColumns; ++col)
            grid[col][StoredRows].Present = col % 2 == 0;
        return grid;
    }

    // Stops at EditorRows, because the balls of row 15 do not survive a load and must not be in
    // the expected count.
    static int BallsOf(const BallGrid& grid)
    {
        int n = 0;
        for (int col = 1; col <= FieldColumns; ++col)
            for (int row = 1; row <= EditorRows; ++row)
                n += grid[col][row].Present;
        return n;
    }

    TempFolder folder;
};

TEST_F(EditorFilesTest, LoadReadsTheMapClearsMarksAndRowFifteenAndCounts)
{
    const BallGrid disk = MapOnDisk();
    ASSERT_TRUE(WriteMap(disk, folder.File("a.tsl"), messages));
    // Set beforehand so that the check below proves the load itself resets it.
    Editor.EditorSaved = true;
    EXPECT_TRUE(Editor.EditorLoadField(true, folder.File("a.tsl")));
    EXPECT_FALSE(Editor.EditorSaved);
    EXPECT_EQ(Editor.EditorBallCount, BallsOf(disk));
    EXPECT_GT(Editor.EditorBallCount, 0);
    for (int col = 1; col <= FieldColumns; ++col)
        for (int row = 1; row <= StoredRows; ++row) {
            tBall expected = disk[col][row];
            // Rows 1 to 14 lose their marks, row 15 loses only its balls. Cell (1, 3) is marked on
            // disk and comes back unmarked, while (1, 15) keeps its mark.
            if (row <= EditorRows)
                expected.Linked = false;
            else
                expected.Present = false;
            EXPECT_TRUE(SameBall(At(col, row), expected)) << col << "," << row;
        }
    EXPECT_TRUE(messages.shown.empty());
}

// Saving writes the grid as it stands, leftovers included, and loading it back
// gives the same map.
TEST_F(EditorFilesTest, SaveAndLoadGiveTheSameMapBack)
{
    ASSERT_TRUE(WriteMap(MapOnDisk(), folder.File("a.tsl"), messages));
    Editor.EditorLoadField(true, folder.File("a.tsl"));
    Tool(PaintTool::Fill, 4);
    Click(2, 2, false);
    Tool(PaintTool::Line, 1);
    Click(3, 5);  // pending at the moment of saving
    // Taken after the line's first press, so the copy includes the mark at (3, 5). The saved file
    // must hold that mark too; only loading it removes the mark.
    const BallGrid painted = Editor.EditorField;
    const int count = Editor.EditorBallCount;

    EXPECT_EQ(Editor.EditorSave(folder.File("b.tsl")), EditorSaveResult::Written);
    EXPECT_EQ(folder.Read("b.tsl"), EncodeMap(painted));

    // A fresh editor, so that the count and cells below can only come from the file.
    NewEditor();
    EXPECT_TRUE(Editor.EditorLoadField(true, folder.File("b.tsl")));
    EXPECT_EQ(Editor.EditorBallCount, count);
    for (int col = 1; col <= FieldColumns; ++col)
        for (int row = 1; row <= EditorRows; ++row) {
            tBall expected = painted[col][row];
            expected.Linked = false;
            EXPECT_TRUE(SameBall(At(col, row), expected)) << col << "," << row;
        }
}

// A file that cannot be read changes nothing: the grid with its marks, the count, the history, the
// pending line and whether the map counts as saved.
TEST_F(EditorFilesTest, AFileThatCannotBeReadChangesNothing)
{
    folder.Write("short.tsl", std::vector<std::uint8_t>(MapFileSize - 1, 0));
    std::vector<std::uint8_t> badColour = EncodeMap(MapOnDisk());
    // The size stays right here, so this load has to fail on the content and not on the length.
    badColour[32] = 1;
    badColour[36] = 9;
    folder.Write("bad.tsl", badColour);
    const char* names[] = {"missing.tsl", "short.tsl", "bad.tsl", ""};
    for (const char* name : names) {
        for (const bool saved : {false, true}) {
            NewEditor();
            Tool(PaintTool::FilledCircle, 3);
            Click(5, 5);
            Tool(PaintTool::Line, 1);
            Click(2, 2);
            Editor.EditorSaved = saved;
            const BallGrid before = Editor.EditorField;
            messages.shown.clear();
            EXPECT_FALSE(Editor.EditorLoadField(true, folder.File(name))) << name;
            EXPECT_EQ(messages.shown.size(), 1u) << name;
            EXPECT_EQ(FirstDifference(before, Editor.EditorField), "") << name;
            // The disc at (5, 5) lays seven balls; the line's first press adds a mark but no ball.
            EXPECT_EQ(Editor.EditorBallCount, 7) << name;
            EXPECT_EQ(Editor.EditorSaved, saved) << name;
            EXPECT_TRUE(Editor.CanUndo()) << name;
            EXPECT_TRUE(Editor.LinePending) << name;
        }
    }
}

// The bytes the game gives no meaning, padding included, are written back as the file held them.
TEST_F(EditorFilesTest, SavingALoadedMapAgainWritesItsBytesBack)
{
    BallGrid disk = MapOnDisk();
    // Makes the changes of a load in advance, so that loading alters nothing and the two files can
    // be compared byte for byte.
    for (int col = 1; col <= FieldColumns; ++col) {
        for (int row = 1; row <= StoredRows; ++row)
            disk[col][row].Linked = false;      // a load clears the marks
        disk[col][StoredRows].Present = false;  // and empties row 15
    }
    const std::vector<std::uint8_t> image = EncodeMap(disk);
    ASSERT_NE(image[33], 0);
    folder.Write("a.tsl", image);
    ASSERT_TRUE(Editor.EditorLoadField(true, folder.File("a.tsl")));
    EXPECT_EQ(Editor.EditorSave(folder.File("b.tsl")), EditorSaveResult::Written);
    EXPECT_EQ(folder.Read("b.tsl"), image);
}

// A new field empties rows 1..14 and row 15 but keeps colours and marks.
TEST_F(EditorFilesTest, NewFieldEmptiesTheBallsOnly)
{
    Tool(PaintTool::Fill, 2);
    Click(1, 1);
    Tool(PaintTool::Line, 1);
    Click(4, 4);
    // Set directly in the grid, as row 15 lies below the rows being edited.
    Editor.EditorField[3][15].Present = true;
    EXPECT_TRUE(Editor.EditorLoadField(false, ""));
    EXPECT_EQ(Editor.EditorBallCount, 0);
    EXPECT_EQ(BallsOnEditingRows(), 0);
    EXPECT_FALSE(At(3, 15).Present);
    // The fill gave this cell colour 2, and the colour stays although its ball is gone.
    EXPECT_EQ(At(7, 9).Color, 2);
    EXPECT_TRUE(At(4, 4).Linked);
    EXPECT_TRUE(Editor.LinePending);
    EXPECT_FALSE(Editor.CanUndo());
}

TEST_F(EditorFilesTest, NothingIsWrittenForAFieldWithoutBalls)
{
    EXPECT_EQ(Editor.EditorSave(folder.File("empty.tsl")), EditorSaveResult::NothingToWrite);
    EXPECT_FALSE(std::filesystem::exists(folder.File("empty.tsl")));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EditorFilesTest, AFailedWriteIsReportedAsFailed)
{
    // One ball is needed: with an empty field the save would end as NothingToWrite instead of
    // failing on the absent folder.
    Tool(PaintTool::Brush, 1);
    Click(1, 1);
    EXPECT_EQ(Editor.EditorSave(folder.File("no-such-folder/a.tsl")), EditorSaveResult::Failed);
    EXPECT_EQ(messages.shown.size(), 1u);
}

}  // namespace
