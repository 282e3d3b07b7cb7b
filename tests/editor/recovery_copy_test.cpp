// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/recovery_copy.h"
#include "editor_fixture.h"
#include "engine/map_file.h"
#include "support/file_size_limit.h"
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
             Tool(PaintTool::Brush, 1);
             ClickAt(a.x, a.y);
         }},
        {"a line",
         [&] {
             Tool(PaintTool::Line, 2);
             ClickAt(a.x, a.y);
             ClickAt(b.x, b.y);
         }},
        {"a ring",
         [&] {
             Tool(PaintTool::Circle, 3);
             ClickAt(b.x, b.y);
         }},
        {"a disc erased",
         [&] {
             Tool(PaintTool::FilledCircle, 3);
             ClickAt(a.x, a.y, false);
         }},
        {"a fill",
         [&] {
             Tool(PaintTool::Fill, 4);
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
             Tool(PaintTool::Fill, 0);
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
    Tool(PaintTool::Brush, 4);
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

// A copy nobody was asked about yet is the player's map still: no end of the program takes it.
TEST_F(RecoveryCopyTest, ACopyNotYetOfferedSurvivesTheNormalEnd)
{
    OpenSomeMap();
    {
        RecoveryCopy killed(Recovery());
        killed.AfterStep(Editor, Name, true);
    }
    const std::vector<std::uint8_t> left = folder.Read("recovery/map.orvr");
    for (int run = 0; run < 2; ++run) {
        RecoveryCopy next(Recovery());
        ASSERT_NE(next.Offered(), nullptr) << "run " << run;
        next.AfterStep(Editor, Name, false);
        next.End();
        EXPECT_EQ(folder.Read("recovery/map.orvr"), left) << "run " << run;
    }
}

// The folder is the program's own: a link in it, or in its place, is never followed, whether it was
// there at the start or planted during the run; and a folder others may write to is closed to them.
TEST_F(RecoveryCopyTest, NothingIsWrittenLockedOrRemovedThroughALink)
{
    namespace fs = std::filesystem;
    const std::vector<std::uint8_t> thesis = {'t', 'h', 'e', 's', 'i', 's'};
    struct Case {
        const char* what;
        std::function<void()> beforeStart;
        std::function<void(RecoveryCopy&)> duringRun;
        bool active;
    };
    const Case cases[] = {
        {"a link at the copy planted during the run", [] {},
         [&](RecoveryCopy&) {
             fs::remove(CopyPath());
             fs::create_symlink(folder.File("thesis.txt"), CopyPath());
         },
         true},
        {"a link at the lock",
         [&] {
             fs::create_directories(Recovery());
             fs::create_symlink(folder.File("made-through-lock"), folder.File("recovery/lock"));
         },
         [](RecoveryCopy&) {}, true},
        {"the folder a link to another",
         [&] { fs::create_directory_symlink(folder.File("elsewhere"), Recovery()); }, [](RecoveryCopy&) {},
         false},
    };
    for (const Case& c : cases) {
        fs::remove_all(Recovery());
        fs::remove_all(folder.File("elsewhere"));
        fs::create_directory(folder.File("elsewhere"));
        folder.Write("thesis.txt", thesis);
        c.beforeStart();
        NewEditor();
        OpenSomeMap();
        RecoveryCopy copy(Recovery());
        EXPECT_EQ(copy.Active(), c.active) << c.what;
        copy.AfterStep(Editor, Name, true);
        copy.Wait();
        c.duringRun(copy);
        Tool(PaintTool::Brush, 2);
        Click(1, 1);
        copy.AfterStep(Editor, Name, true);
        copy.Wait();
        EXPECT_EQ(folder.Read("thesis.txt"), thesis) << c.what;
        EXPECT_FALSE(fs::exists(folder.File("made-through-lock"))) << c.what;
        EXPECT_TRUE(fs::is_empty(folder.File("elsewhere"))) << c.what;
        if (c.active) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(CopyPath()))) << c.what;
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.File("recovery/lock")))) << c.what;
            ASSERT_TRUE(CopyOnDisk(copy)) << c.what;
            EXPECT_EQ(FirstStoredDifference(CopyOnDisk(copy)->field, Editor.EditorField), "") << c.what;
            // A link planted again goes with the copy, and its target stays.
            fs::remove(CopyPath());
            fs::create_symlink(folder.File("thesis.txt"), CopyPath());
            copy.End();
            EXPECT_FALSE(fs::exists(fs::symlink_status(CopyPath()))) << c.what;
            EXPECT_EQ(folder.Read("thesis.txt"), thesis) << c.what;
        } else {
            EXPECT_TRUE(copy.TakeWarning()) << c.what;
            copy.End();
        }
    }
}

TEST_F(RecoveryCopyTest, AFolderOthersMayWriteToIsClosedToThem)
{
    namespace fs = std::filesystem;
    fs::create_directories(Recovery());
    fs::permissions(Recovery(), fs::perms::all);
    RecoveryCopy copy(Recovery());
    EXPECT_TRUE(copy.Active());
    const fs::perms perms = fs::status(Recovery()).permissions();
    EXPECT_EQ(perms & (fs::perms::group_write | fs::perms::others_write), fs::perms::none);
    EXPECT_NE(perms & fs::perms::owner_write, fs::perms::none);
}

// Only the superuser can give a folder away, so the check runs where the tests run as that.
TEST_F(RecoveryCopyTest, AFolderOfSomeoneElseKeepsNoCopy)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a folder of another user takes the superuser to make";
    std::filesystem::create_directories(Recovery());
    folder.Write("recovery/map.orvr", EncodeRecoveryCopy(SomeField(), Name));
    ASSERT_EQ(::chown(Recovery().c_str(), 65534, 65534), 0);
    RecoveryCopy copy(Recovery());
    EXPECT_FALSE(copy.Active());
    EXPECT_EQ(copy.Offered(), nullptr);
    OpenSomeMap();
    copy.AfterStep(Editor, Name, true);
    copy.Wait();
    EXPECT_TRUE(copy.TakeWarning());
    EXPECT_EQ(folder.Read("recovery/map.orvr"), EncodeRecoveryCopy(SomeField(), Name));
    EXPECT_FALSE(std::filesystem::exists(folder.File("recovery/lock")));
}

TEST(RecoveryCopyCodecTest, OnlyAMarkedCopyOfALaterVersionCountsAsLater)
{
    const std::vector<std::uint8_t> good = EncodeRecoveryCopy(SomeField(), Name);
    EXPECT_FALSE(IsLaterRecoveryCopy(good));
    std::vector<std::uint8_t> later = good;
    later[MapFileSize + 4] = 2;
    later.resize(MapFileSize + 8);  // a later version may end anywhere after its number
    EXPECT_TRUE(IsLaterRecoveryCopy(later));
    later[MapFileSize] = 'X';
    EXPECT_FALSE(IsLaterRecoveryCopy(later));
    EXPECT_FALSE(IsLaterRecoveryCopy({good.begin(), good.begin() + MapFileSize + 6}));
}

// A later version's copy is a map this version cannot show, not a broken one: it stays, and this
// run writes no copy over it; the editor hears that its map has none.
TEST_F(RecoveryCopyTest, ACopyOfALaterVersionIsKeptAndNotWrittenOver)
{
    std::filesystem::create_directories(Recovery());
    std::vector<std::uint8_t> later = EncodeRecoveryCopy(SomeField(), Name);
    later[MapFileSize + 4] = 3;
    later.insert(later.end(), 20000, 0x5A);
    folder.Write("recovery/map.orvr", later);
    RecoveryCopy copy(Recovery());
    EXPECT_EQ(copy.Offered(), nullptr);
    EXPECT_FALSE(copy.Active());
    Editor.EditorLoadField(false, "");
    copy.AfterStep(Editor, Name, true);
    EXPECT_FALSE(copy.TakeWarning()) << "told before any map needed a copy";
    OpenSomeMap();
    copy.AfterStep(Editor, Name, true);
    EXPECT_TRUE(copy.TakeWarning());
    Editor.EditorSaved = true;
    copy.AfterStep(Editor, Name, false);
    copy.End();
    EXPECT_EQ(folder.Read("recovery/map.orvr"), later);
}

// A copy that could not be written is said once, and the copy before it goes: after a crash it would
// bring back a map older than the player's work. The next write that can be made is made.
TEST_F(RecoveryCopyTest, AFailedWriteIsToldOnceAndLeavesNoOlderMap)
{
    RecoveryCopy copy(Recovery());
    OpenSomeMap();
    copy.AfterStep(Editor, Name, true);
    ASSERT_TRUE(CopyOnDisk(copy));
    EXPECT_FALSE(copy.TakeWarning());
    Tool(PaintTool::Brush, 1);
    {
        const FileSizeLimit full(1000);  // as a full disk: no copy fits
        Click(1, 1);
        copy.AfterStep(Editor, Name, true);
        copy.Wait();
        EXPECT_FALSE(CopyExists()) << "the copy of the step before stayed";
        Click(2, 1);
        copy.AfterStep(Editor, Name, true);
        EXPECT_TRUE(copy.TakeWarning());
        copy.Wait();
        Click(3, 1);
        copy.AfterStep(Editor, Name, true);
        EXPECT_FALSE(copy.TakeWarning()) << "told twice";
        copy.Wait();
    }
    // The same map once more: written now that it fits.
    copy.AfterStep(Editor, Name, true);
    ASSERT_TRUE(CopyOnDisk(copy));
    EXPECT_EQ(FirstStoredDifference(CopyOnDisk(copy)->field, Editor.EditorField), "");
    copy.End();
    EXPECT_FALSE(copy.TakeWarning());
}

// A copy whose removal failed (here a folder in its place that cannot go) is removed at the next
// chance: the next step, or the end.
TEST_F(RecoveryCopyTest, AFailedRemovalIsTriedAgain)
{
    namespace fs = std::filesystem;
    for (const bool atTheEnd : {false, true}) {
        NewEditor();
        fs::remove_all(Recovery());
        RecoveryCopy copy(Recovery());
        OpenSomeMap();
        copy.AfterStep(Editor, Name, true);
        const std::vector<std::uint8_t> data = EncodeRecoveryCopy(Editor.EditorField, Name);
        ASSERT_TRUE(CopyOnDisk(copy));
        fs::remove(CopyPath());
        fs::create_directory(CopyPath());
        folder.Write("recovery/map.orvr/stuck", {1});
        Editor.EditorSaved = true;  // saved: the copy is to go
        copy.AfterStep(Editor, Name, true);
        copy.Wait();
        ASSERT_TRUE(fs::exists(CopyPath()));
        fs::remove_all(CopyPath());
        folder.Write("recovery/map.orvr", data);
        if (atTheEnd)
            copy.End();
        else
            copy.AfterStep(Editor, Name, true);
        copy.Wait();
        EXPECT_FALSE(fs::exists(CopyPath())) << (atTheEnd ? "at the end" : "at the next step");
    }
}

// A map file written after its copy holds the newer map: the copy is not offered, and goes.
TEST_F(RecoveryCopyTest, ACopyOlderThanTheMapFileItNamesIsNotOffered)
{
    namespace fs = std::filesystem;
    const std::string map = folder.File("castle.tsl");
    struct Case {
        const char* what;
        int mapAge;  // seconds before the copy's time; negative: after it; 0: no map file
        bool offered;
    };
    const Case cases[] = {
        {"the map saved after the copy", -60, false},
        {"the map saved a moment after the copy", -1, false},
        {"the map older than the copy", 60, true},
        {"no map file", 0, true},
    };
    for (const Case& c : cases) {
        fs::remove_all(Recovery());
        fs::remove(map);
        fs::create_directories(Recovery());
        folder.Write("recovery/map.orvr", EncodeRecoveryCopy(SomeField(), map));
        const fs::file_time_type copyTime = fs::last_write_time(CopyPath());
        if (c.mapAge != 0) {
            ASSERT_TRUE(WriteMap(SomeField(), map, messages));
            fs::last_write_time(map, copyTime - std::chrono::seconds(c.mapAge));
        }
        RecoveryCopy copy(Recovery());
        EXPECT_EQ(copy.Offered() != nullptr, c.offered) << c.what;
        EXPECT_EQ(fs::exists(CopyPath()), c.offered) << c.what;
    }
}

// The folder removed while the program runs is made again with its lock before the copy goes into
// it, so a program started afterwards neither offers the running one's map nor deletes it; where a
// program started in between holds the new folder's lock, the running one writes nothing there.
TEST_F(RecoveryCopyTest, TheLockComesBackWithTheFolder)
{
    namespace fs = std::filesystem;
    OpenSomeMap();
    {
        RecoveryCopy first(Recovery());
        first.AfterStep(Editor, Name, true);
        ASSERT_TRUE(CopyOnDisk(first));
        fs::remove_all(Recovery());
        Tool(PaintTool::Brush, 3);
        Click(1, 1);
        first.AfterStep(Editor, Name, true);
        ASSERT_TRUE(CopyOnDisk(first));
        RecoveryCopy second(Recovery());
        EXPECT_FALSE(second.Active());
        EXPECT_EQ(second.Offered(), nullptr);
        second.End();
        EXPECT_TRUE(CopyOnDisk(first));
        EXPECT_FALSE(first.TakeWarning());
        first.End();
    }
    {
        RecoveryCopy first(Recovery());
        Click(2, 1);
        first.AfterStep(Editor, Name, true);
        first.Wait();
        fs::remove_all(Recovery());
        RecoveryCopy second(Recovery());
        ASSERT_TRUE(second.Active());
        Click(3, 1);
        first.AfterStep(Editor, Name, true);
        first.Wait();
        EXPECT_FALSE(first.Active());
        EXPECT_FALSE(CopyExists()) << "written into the other program's folder";
        Click(4, 1);
        first.AfterStep(Editor, Name, true);
        EXPECT_TRUE(first.TakeWarning());
        first.End();
        second.End();
    }
}

}  // namespace
