// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "editor/recovery_copy.h"
#include "editor_fixture.h"
#include "engine/map_file.h"
#include "support/permissions.h"
#include "support/recording_messages.h"
#include "support/temp_folder.h"

namespace {

const std::string Name = "/home/мастер/карты/замок.tsl";

BallGrid SomeField()
{
    BallGrid grid{};
    for (int col = 1; col <= FieldColumns; ++col)
        for (int row = 1; row <= StoredRows; ++row) {
            grid[col][row].Present = EditorInField(col, row) && (col * 7 + row) % 3 == 0;
            grid[col][row].Color = (col + 2 * row) % ColorKinds;
            grid[col][row].X = col - row / 8.0;
        }
    return grid;
}

// The rows of a copy: rows 1..15; row 16 never reaches a file.
std::string FirstStoredDifference(const BallGrid& a, const BallGrid& b)
{
    BallGrid x = a;
    BallGrid y = b;
    for (int col = 1; col <= FieldColumns; ++col)
        x[col][FieldRows] = y[col][FieldRows] = tBall{};
    return FirstDifference(x, y);
}

TEST(RecoveryCopyCodecTest, ACopyGivesBackItsMapAndNameExactly)
{
    for (const std::string& name : {Name, std::string("*noname*"), std::string()}) {
        const std::vector<std::uint8_t> data = EncodeRecoveryCopy(SomeField(), name);
        const std::optional<RecoveredMap> map = DecodeRecoveryCopy(data);
        ASSERT_TRUE(map) << name;
        EXPECT_EQ(map->mapFileName, name);
        EXPECT_EQ(FirstStoredDifference(map->field, SomeField()), "");
        // The copy opens as a map too: its first 7,200 bytes are one.
        EXPECT_EQ(std::vector<std::uint8_t>(data.begin(), data.begin() + MapFileSize),
                  EncodeMap(SomeField()));
    }
}

// Any change, cut or addition makes a copy bad, so that only a whole copy is ever offered.
TEST(RecoveryCopyCodecTest, ACopyThatIsNotWholeAndUnchangedIsRefused)
{
    const std::vector<std::uint8_t> good = EncodeRecoveryCopy(SomeField(), Name);
    BallGrid badColor = SomeField();
    badColor[2][3] = {.Present = true, .Color = 6};
    const std::vector<std::uint8_t> badColorCopy = EncodeRecoveryCopy(badColor, Name);
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> change;
    };
    const Case cases[] = {
        {"empty", [](auto& d) { d.clear(); }},
        {"only the map", [](auto& d) { d.resize(MapFileSize); }},
        {"one byte short", [](auto& d) { d.pop_back(); }},
        {"one byte more", [](auto& d) { d.push_back(0); }},
        {"a ball changed", [](auto& d) { d[MapRecordSize * 4 + 32] ^= 1; }},
        {"a byte of the name changed", [](auto& d) { d[MapFileSize + 13] ^= 0x40; }},
        {"another mark", [](auto& d) { d[MapFileSize] = 'X'; }},
        {"another version", [](auto& d) { d[MapFileSize + 4] = 2; }},
        {"a longer name told", [](auto& d) { d[MapFileSize + 8] += 1; }},
        {"a huge name told", [](auto& d) { d[MapFileSize + 11] = 0xFF; }},
        {"the check sum changed", [](auto& d) { d.back() ^= 0x80; }},
        {"a ball of no colour", [&](auto& d) { d = badColorCopy; }},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> data = good;
        c.change(data);
        EXPECT_FALSE(DecodeRecoveryCopy(data)) << c.what;
    }
}

class RecoveryCopyTest : public EditorTest {
protected:
    std::string CopyPath() const { return folder.File("recovery/map.orvr"); }
    bool CopyExists() const { return std::filesystem::exists(CopyPath()); }

    // The copy on disk, once every write asked for is done.
    std::optional<RecoveredMap> CopyOnDisk(RecoveryCopy& copy) const
    {
        copy.Wait();
        return DecodeRecoveryCopy(folder.Read("recovery/map.orvr"));
    }

    std::string Recovery() const { return folder.File("recovery"); }

    // A map with balls in the editor, as opening one leaves it: unsaved.
    void OpenSomeMap()
    {
        Editor.EditorField = SomeField();
        Editor.EditorLoadField(false, "");
        Editor.EditorField = SomeField();
        Editor.EditorBallCount = BallsOnEditingRows();
    }

    TempFolder folder;
};

// Every kind of completed step leaves the copy holding the field after it, with the map's name.
TEST_F(RecoveryCopyTest, EachKindOfStepWritesTheFieldAfterIt)
{
    RecoveryCopy copy(Recovery());
    ASSERT_TRUE(copy.Active());
    const TempFolder maps;
    ASSERT_TRUE(WriteMap(SomeField(), maps.File("opened.tsl"), messages));
    const PixelPos a = Centre(3, 5);
    const PixelPos b = Centre(8, 11);
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"a brush stroke",
         [&] {
             Tool(EditorToolBrush, 1);
             ClickAt(a.x, a.y);
         }},
        {"a line",
         [&] {
             Tool(EditorToolLine, 2);
             ClickAt(a.x, a.y);
             ClickAt(b.x, b.y);
         }},
        {"a ring",
         [&] {
             Tool(EditorToolCircle, 3);
             ClickAt(b.x, b.y);
         }},
        {"a disc erased",
         [&] {
             Tool(EditorToolFilledCircle, 3);
             ClickAt(a.x, a.y, false);
         }},
        {"a fill",
         [&] {
             Tool(EditorToolFill, 4);
             ClickAt(b.x, b.y);
         }},
        {"an undo", [this] { EXPECT_TRUE(Editor.EditorUndo()); }},
        {"a redo", [this] { EXPECT_TRUE(Editor.EditorRedo()); }},
        {"an opened map", [&] { Editor.EditorLoadField(true, maps.File("opened.tsl")); }},
    };
    for (const Step& step : steps) {
        step.run();
        copy.AfterStep(Editor, Name, true);
        const std::optional<RecoveredMap> onDisk = CopyOnDisk(copy);
        ASSERT_TRUE(onDisk) << step.what;
        EXPECT_EQ(FirstStoredDifference(onDisk->field, Editor.EditorField), "") << step.what;
        EXPECT_EQ(onDisk->mapFileName, Name) << step.what;
    }
}

// The copy is there only while it holds something the player would lose.
TEST_F(RecoveryCopyTest, TheCopyGoesWhenNothingWouldBeLost)
{
    struct Case {
        const char* what;
        std::function<void(RecoveryCopy&)> run;
        bool kept;
    };
    const Case cases[] = {
        {"a successful save",
         [this](RecoveryCopy& c) {
             Editor.EditorSaved = true;
             c.AfterStep(Editor, Name, true);
         },
         false},
        {"a new, empty field",
         [this](RecoveryCopy& c) {
             Editor.EditorLoadField(false, "");
             c.AfterStep(Editor, Name, true);
         },
         false},
        {"every ball erased",
         [this](RecoveryCopy& c) {
             Tool(EditorToolFill, 0);
             for (int col = 1; col <= FieldColumns; ++col)
                 for (int row = 1; row <= EditorRows; ++row)
                     if (At(col, row).Present)
                         Click(col, row, false);
             ASSERT_EQ(Editor.EditorBallCount, 0);
             c.AfterStep(Editor, Name, true);
         },
         false},
        {"the editor left after the player's No",
         [this](RecoveryCopy& c) {
             c.Declined();
             c.AfterStep(Editor, Name, false);
         },
         false},
        {"the editor left after a cancelled save dialog",
         [this](RecoveryCopy& c) { c.AfterStep(Editor, Name, false); }, true},
        {"a No, then the open dialog cancelled",
         [this](RecoveryCopy& c) {
             c.Declined();
             c.AfterStep(Editor, Name, true);
         },
         true},
        {"the normal end", [](RecoveryCopy& c) { c.End(); }, false},
    };
    for (const Case& c : cases) {
        NewEditor();
        OpenSomeMap();
        RecoveryCopy copy(Recovery());
        copy.AfterStep(Editor, Name, true);
        copy.Wait();
        ASSERT_TRUE(CopyExists()) << c.what;
        c.run(copy);
        copy.Wait();
        EXPECT_EQ(CopyExists(), c.kept) << c.what;
        // What the step after it keeps: after the end, nothing more.
        OpenSomeMap();
        copy.AfterStep(Editor, Name, true);
        copy.Wait();
        EXPECT_EQ(CopyExists(), std::string(c.what) != "the normal end") << c.what;
        copy.End();
    }
}

// The run after a kill finds the copy and offers it; until the answer nothing overwrites it.
TEST_F(RecoveryCopyTest, ACopyLeftByAKilledRunIsOfferedAndRestoredAsAnUnsavedMap)
{
    OpenSomeMap();
    Tool(EditorToolBrush, 4);
    Click(1, 1);
    const BallGrid painted = Editor.EditorField;
    const int count = Editor.EditorBallCount;
    {
        RecoveryCopy killed(Recovery());
        killed.AfterStep(Editor, Name, true);
    }  // no End: as after a kill

    NewEditor();
    RecoveryCopy next(Recovery());
    ASSERT_NE(next.Offered(), nullptr);
    EXPECT_EQ(next.Offered()->mapFileName, Name);
    // The editor's entry loads its own field first; the copy stays as it was.
    next.AfterStep(Editor, "*noname*", true);
    Click(4, 4);
    next.AfterStep(Editor, "*noname*", true);
    next.Wait();
    ASSERT_TRUE(CopyOnDisk(next));
    EXPECT_EQ(CopyOnDisk(next)->mapFileName, Name);

    Click(6, 6);  // a step of the old map, to be thrown away with it
    next.Restore(Editor);
    EXPECT_EQ(next.Offered(), nullptr);
    EXPECT_EQ(FirstStoredDifference(Editor.EditorField, painted), "");
    EXPECT_EQ(Editor.EditorBallCount, count);
    EXPECT_FALSE(Editor.EditorSaved);
    EXPECT_FALSE(Editor.CanUndo());
}

TEST_F(RecoveryCopyTest, ARefusedCopyIsDeleted)
{
    OpenSomeMap();
    {
        RecoveryCopy killed(Recovery());
        killed.AfterStep(Editor, Name, true);
    }
    RecoveryCopy next(Recovery());
    ASSERT_NE(next.Offered(), nullptr);
    next.Refuse();
    next.Wait();
    EXPECT_EQ(next.Offered(), nullptr);
    EXPECT_FALSE(CopyExists());
}

// Whatever lies where the copy should be, and cannot be one, goes without a word and without a wait.
TEST_F(RecoveryCopyTest, ABadCopyIsRemovedUnseen)
{
    const std::vector<std::uint8_t> good = EncodeRecoveryCopy(SomeField(), Name);
    std::vector<std::uint8_t> corrupt = good;
    corrupt[100] ^= 4;
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a short copy",
         [&] {
             folder.Write("recovery/map.orvr", {good.begin(), good.begin() + 5000});
         }},
        {"a corrupt copy", [&] { folder.Write("recovery/map.orvr", corrupt); }},
        {"an empty file", [&] { folder.Write("recovery/map.orvr", {}); }},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(CopyPath().c_str(), 0600), 0); }},
        {"a folder", [&] { std::filesystem::create_directory(CopyPath()); }},
        {"a link, even to a good copy",
         [&] {
             folder.Write("good", good);
             std::filesystem::create_symlink(folder.File("good"), CopyPath());
         }},
        {"a copy that may not be read",
         [&] {
             folder.Write("recovery/map.orvr", good);
             std::filesystem::permissions(CopyPath(), std::filesystem::perms::none);
         }},
    };
    messages.shown.clear();
    for (const Case& c : cases) {
        if (std::string(c.what) == "a copy that may not be read" && !PermissionsBind())
            continue;
        std::filesystem::create_directories(Recovery());
        c.make();
        RecoveryCopy copy(Recovery());
        EXPECT_EQ(copy.Offered(), nullptr) << c.what;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(CopyPath()))) << c.what;
        // And the copy of the next step is written as usual.
        OpenSomeMap();
        copy.AfterStep(Editor, Name, true);
        EXPECT_TRUE(CopyOnDisk(copy)) << c.what;
        copy.End();
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(folder.Read("good"), good) << "the link's target was touched";
}

TEST_F(RecoveryCopyTest, PiecesOfAWriteCutShortAreClearedAtStart)
{
    std::filesystem::create_directories(Recovery());
    folder.Write("recovery/map.orvr", EncodeRecoveryCopy(SomeField(), Name));
    folder.Write("recovery/.orvanta-a1B2c3", {1, 2, 3});
    RecoveryCopy copy(Recovery());
    EXPECT_NE(copy.Offered(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder.File("recovery/.orvanta-a1B2c3")));
}

// A second program started beside a running one keeps no copy of its own and offers none: the
// first one's copy is its own until it ends.
TEST_F(RecoveryCopyTest, ASecondRunningProgramLeavesTheFirstOnesCopyAlone)
{
    OpenSomeMap();
    RecoveryCopy first(Recovery());
    first.AfterStep(Editor, Name, true);
    first.Wait();
    RecoveryCopy second(Recovery());
    EXPECT_FALSE(second.Active());
    EXPECT_EQ(second.Offered(), nullptr);
    Editor.EditorLoadField(false, "");
    second.AfterStep(Editor, Name, true);
    second.End();
    EXPECT_TRUE(CopyOnDisk(first));
}

TEST_F(RecoveryCopyTest, AFolderThatCannotBeMadeKeepsNoCopyAndStopsNothing)
{
    folder.Write("file", {1});
    RecoveryCopy copy(folder.File("file/recovery"));
    EXPECT_FALSE(copy.Active());
    OpenSomeMap();
    copy.AfterStep(Editor, Name, true);
    copy.Wait();
    copy.End();
}

}  // namespace
