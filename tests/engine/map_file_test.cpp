// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <algorithm>
#include <filesystem>
#include <limits>
#include <utility>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/map_file.h"
#include "support/recording_messages.h"
#include "support/permissions.h"
#include "support/temp_folder.h"

namespace {

// A pattern with balls and gaps in which all colours occur, so a swapped column and row or a
// shifted record shows up. Only rows that the file stores are filled; a ball further down could
// not survive a round trip.
BallGrid SampleGrid()
{
    BallGrid grid{};
    for (int column = 1; column <= FieldColumns; ++column) {
        for (int row = 1; row <= StoredRows; ++row) {
            // Every third cell along a row or column stays empty, and so does column 10 of even
            // rows, which is not part of the field. Cell (1, 1) has sum 2, so it holds a ball of
            // colour (7 + 1) % 6 = 2.
            if ((column + row) % 3 != 0 && !(column == 10 && row % 2 == 0)) {
                grid[column][row].Present = true;
                grid[column][row].Color = (column * 7 + row) % ColorKinds;
            }
        }
    }
    return grid;
}

// Compares what is visible of two grids: a colour counts only where a ball is present. The rows
// run to FieldRows, not StoredRows, so a stray ball in a row that the file does not hold is
// noticed too. A failed ASSERT leaves only this helper, and the calling test goes on.
void ExpectSameBalls(const BallGrid& a, const BallGrid& b)
{
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= FieldRows; ++row) {
            ASSERT_EQ(a[column][row].Present, b[column][row].Present) << column << "," << row;
            if (a[column][row].Present) {
                ASSERT_EQ(a[column][row].Color, b[column][row].Color) << column << "," << row;
            }
        }
}

// A file image of 150 empty records with one ball written into record k.
std::vector<std::uint8_t> ImageWithBallAt(int record, std::uint8_t presentByte, std::int32_t color)
{
    std::vector<std::uint8_t> data(MapFileSize, 0);
    // Records follow each other without a header, so record 2 starts at byte 2 * 48 = 96.
    std::uint8_t* r = data.data() + record * MapRecordSize;
    r[32] = presentByte;
    // The colour is a four-byte integer with its lowest byte first. Shifting a negative value
    // keeps its sign, so -1 becomes four bytes of 0xff.
    r[36] = static_cast<std::uint8_t>(color);
    r[37] = static_cast<std::uint8_t>(color >> 8);
    r[38] = static_cast<std::uint8_t>(color >> 16);
    r[39] = static_cast<std::uint8_t>(color >> 24);
    return data;
}

TEST(MapFileTest, RecordLayoutIsLittleEndianAtFixedOffsets)
{
    // The fields set here have known places in the record: X from byte 0, Present at 32, Color
    // from 36 and Linked at 40. A change to any of them would make existing map files unreadable,
    // even though encoding and decoding still agreed with each other.
    tBall ball;
    ball.X = 1.5;
    ball.Present = true;
    ball.Color = 4;
    ball.Linked = true;
    std::uint8_t bytes[MapRecordSize];
    EncodeBall(ball, bytes);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[6], 0xf8);  // 1.5 = 0x3ff8000000000000
    EXPECT_EQ(bytes[7], 0x3f);
    EXPECT_EQ(bytes[32], 1);
    EXPECT_EQ(bytes[36], 4);
    EXPECT_EQ(bytes[37], 0);
    EXPECT_EQ(bytes[40], 1);
    const tBall back = DecodeBall(bytes);
    EXPECT_EQ(back.X, 1.5);
    EXPECT_TRUE(back.Present);
    EXPECT_EQ(back.Color, 4);
}

// A record read and written again is the same 48 bytes, its padding included, whatever the bytes
// the game gives no meaning hold.
TEST(MapFileTest, ARecordReadAndWrittenAgainKeepsEveryByte)
{
    std::uint8_t bytes[MapRecordSize];
    // 37 is odd, so the 48 bytes all differ before the two flags are set, and a byte that is
    // dropped, moved or cleared cannot go unnoticed.
    for (int i = 0; i < MapRecordSize; ++i)
        bytes[i] = static_cast<std::uint8_t>(0xa5 ^ (i * 37));
    // Decoding reduces these two bytes to true or false, so another value, such as 2, would not
    // come back as it was.
    bytes[32] = 1;  // Present and Linked are booleans, stored as 0 or 1
    bytes[40] = 0;
    std::uint8_t again[MapRecordSize];
    EncodeBall(DecodeBall(bytes), again);
    EXPECT_TRUE(std::equal(bytes, bytes + MapRecordSize, again));
}

// A column's 15 rows come before the next column, so the record number is (column - 1) * 15 + row
// - 1. Record 14 ends column 1, record 15 opens column 2, and the last is 9 * 15 + 14 = 149.
TEST(MapFileTest, RecordsAreStoredColumnByColumn)
{
    struct Case {
        int record, column, row;
    } cases[] = {{0, 1, 1}, {14, 1, 15}, {15, 2, 1}, {149, 10, 15}};
    for (const Case& c : cases) {
        BallGrid grid{};
        ASSERT_EQ(DecodeMap(ImageWithBallAt(c.record, 1, 3), grid), MapDecodeError::None);
        EXPECT_TRUE(grid[c.column][c.row].Present) << "record " << c.record;
        EXPECT_EQ(grid[c.column][c.row].Color, 3);
    }
}

TEST(MapFileTest, AnyNonZeroPresentByteIsABall)
{
    BallGrid grid{};
    // Record 20 is 15 + 5, which is column 2, row 6. Its present byte is 2, so a comparison with 1
    // would miss the ball.
    ASSERT_EQ(DecodeMap(ImageWithBallAt(20, 2, 5), grid), MapDecodeError::None);
    EXPECT_TRUE(grid[2][6].Present);
}

TEST(MapFileTest, WriteThenReadGivesTheSameBalls)
{
    RecordingMessages messages;
    TempFolder folder;
    const BallGrid written = SampleGrid();
    ASSERT_TRUE(WriteMap(written, folder.File("round.tsl"), messages));
    EXPECT_EQ(folder.Read("round.tsl").size(), static_cast<std::size_t>(MapFileSize));

    BallGrid read{};
    ASSERT_TRUE(ReadMap(read, folder.File("round.tsl"), messages));
    ExpectSameBalls(written, read);
    // One recorder serves both the write and the read, so this shows that neither says anything
    // when it succeeds.
    EXPECT_TRUE(messages.shown.empty());
}

TEST(MapFileTest, BytesAfterTheLastRecordAreIgnored)
{
    RecordingMessages messages;
    TempFolder folder;
    std::vector<std::uint8_t> data = EncodeMap(SampleGrid());
    // If the added 0xff bytes were read as records they would be balls of colour -1 and the map
    // would be refused. A longer file is therefore accepted, while a shorter one is not.
    data.resize(data.size() + 1000, 0xff);
    folder.Write("long.tsl", data);
    BallGrid read{};
    ASSERT_TRUE(ReadMap(read, folder.File("long.tsl"), messages));
    ExpectSameBalls(SampleGrid(), read);
}

// The colours' names stand for the integers of the file and of the sprite sheet's order; the editor's
// two choices follow the six.
TEST(MapFileTest, ColourNamesAreTheFileIntegers)
{
    const std::pair<BallHue, std::int32_t> names[] = {
        {BallHue::Blue, 0}, {BallHue::Turquoise, 1}, {BallHue::Green, 2},  {BallHue::Yellow, 3},
        {BallHue::Red, 4},  {BallHue::Lilac, 5},     {BallHue::Random, 6}, {BallHue::EmptyTarget, 7},
    };
    for (const auto& [hue, value] : names) {
        EXPECT_EQ(ColorIndex(hue), value);
        EXPECT_EQ(IsBallColor(value), value < ColorKinds) << value;
        // BallHueOf is asked only about the six ball colours; Random and EmptyTarget are checked
        // in the other direction alone.
        if (IsBallColor(value)) {
            EXPECT_EQ(BallHueOf(value), hue) << value;
        }
    }
}

// A ball's colour integer is read only when it names one of the six; the editor's two choices and any
// other integer refuse the map. An empty record's integer means nothing: it is read and written back
// as it was.
TEST(MapFileTest, ColourIntegersAtTheEdgesOfTheSix)
{
    // 256 and the smallest integer both have a lowest byte of 0, so a reader that looked at that
    // byte alone would take them for colour 0. The other values stand on either side of the range
    // 0 to 5.
    const std::int32_t values[] = {std::numeric_limits<std::int32_t>::min(),
                                   -1,
                                   0,
                                   ColorKinds - 1,
                                   ColorIndex(BallHue::Random),
                                   ColorIndex(BallHue::EmptyTarget),
                                   256,
                                   std::numeric_limits<std::int32_t>::max()};
    for (const std::int32_t value : values) {
        const bool ballColour = value >= 0 && value <= 5;
        EXPECT_EQ(IsBallColor(value), ballColour) << value;
        for (const std::uint8_t present : {std::uint8_t{0}, std::uint8_t{1}}) {
            SCOPED_TRACE(testing::Message() << "colour " << value << ", present " << int(present));
            const std::vector<std::uint8_t> image = ImageWithBallAt(40, present, value);
            // The grid starts with balls in it, so a refused map can be seen to change nothing and
            // an accepted one must replace them all.
            BallGrid grid = SampleGrid();
            const bool read = ballColour || present == 0;
            EXPECT_EQ(DecodeMap(image, grid), read ? MapDecodeError::None : MapDecodeError::BadColor);
            if (read) {
                EXPECT_EQ(grid[3][11].Color, value);  // record 40: column 3, row 11
                // The images are compared byte by byte because a comparison of balls would skip
                // the colour of an empty record, which has to survive as well.
                EXPECT_EQ(EncodeMap(grid), image);
            } else {
                ExpectSameBalls(SampleGrid(), grid);
            }
        }
    }
}

TEST(MapFileTest, BadFilesLeaveTheGridUntouched)
{
    TempFolder folder;
    std::vector<std::uint8_t> good = EncodeMap(SampleGrid());

    // One byte is missing from the last record. The other 149 are complete, yet the map is refused
    // as a whole and not loaded in part.
    std::vector<std::uint8_t> shortFile(good.begin(), good.begin() + MapFileSize - 1);
    folder.Write("short.tsl", shortFile);
    folder.Write("empty.tsl", {});
    // 6 is the number of the editor's Random choice, the first value past the ball colours.
    folder.Write("badcolor.tsl", ImageWithBallAt(77, 1, 6));
    folder.Write("negcolor.tsl", ImageWithBallAt(3, 1, -1));
    std::filesystem::create_directory(folder.File("folder.tsl"));

    // A named pipe with no writer would hold an ordinary open for ever.
    ASSERT_EQ(::mkfifo(folder.File("pipe.tsl").c_str(), 0644), 0);

    // Files that cannot be opened get the one fixed text; damaged ones say which map and why.
    struct Case {
        std::string name;
        std::string text;
    } cases[] = {
        {"missing.tsl", "Ошибка при открытие файла."},
        {"folder.tsl", "Ошибка при открытие файла."},
        {"pipe.tsl", "Ошибка при открытие файла."},
        {"short.tsl", "Файл карты «short.tsl» повреждён: в нём меньше 150 записей. Карта не загружена."},
        {"empty.tsl", "Файл карты «empty.tsl» повреждён: в нём меньше 150 записей. Карта не загружена."},
        {"badcolor.tsl",
         "Файл карты «badcolor.tsl» повреждён: у шарика неизвестный цвет. Карта не загружена."},
        {"negcolor.tsl",
         "Файл карты «negcolor.tsl» повреждён: у шарика неизвестный цвет. Карта не загружена."},
    };
    for (const Case& c : cases) {
        // A new recorder for each file, so that exactly one message can be required of each failed
        // read.
        RecordingMessages messages;
        BallGrid grid = SampleGrid();
        EXPECT_FALSE(ReadMap(grid, folder.File(c.name), messages)) << c.name;
        // Decoding in place would fail here for the bad colour in record 77, because the records
        // before it would already have overwritten the grid.
        ExpectSameBalls(SampleGrid(), grid);
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(messages.shown[0].caption, " Ошибка") << c.name;
        EXPECT_EQ(messages.shown[0].text, c.text);
    }
}

// Each way a write can fail: the old map "keep.tsl" (where there is one) stays whole, the message is
// the one for every failed write, and no piece of the new file is left behind.
struct WriteFailure {
    // Also becomes part of the generated test's name, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    bool needsPermissions;  // only meaningful where file permissions bind
    std::string target;     // relative to the folder
    // Runs after "keep.tsl" has been written and sets up the obstacle. It is a plain function
    // pointer, so the lambdas in the table cannot capture anything.
    void (*spoil)(const TempFolder& folder);
    // The end of the expected message, without the full stop, which the test adds.
    std::string reason;
};

class MapWriteFailure : public testing::TestWithParam<WriteFailure> {};

// Writes a good map, spoils the folder, then tries to write an empty grid to the target. The empty
// grid differs from the sample, so even a partly written map would be noticed when "keep.tsl" is
// read back.
TEST_P(MapWriteFailure, KeepsTheOldMapAndSaysSo)
{
    const WriteFailure& c = GetParam();
    // A process with root's rights writes in spite of the permission bits, so the write would
    // succeed and there would be no failure to examine.
    if (c.needsPermissions && !PermissionsBind())
        GTEST_SKIP() << "file permissions do not bind this process";
    TempFolder folder;
    ASSERT_TRUE(WriteMap(SampleGrid(), folder.File("keep.tsl"), NoMessages()));
    c.spoil(folder);
    // Read after the spoiling, which may itself change the map's mode; the failed write must leave
    // the mode as it found it.
    const auto before = std::filesystem::status(folder.File("keep.tsl")).permissions();

    RecordingMessages messages;
    EXPECT_FALSE(WriteMap(BallGrid{}, folder.File(c.target), messages));
    // Gives the owner write access to the folder again, without which its entries could not be
    // removed. It must wait until the write has been tried, or the read-only case would lose its
    // obstacle. The map's own mode is not touched.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The fixed line, then which file and why.
    EXPECT_EQ(messages.shown[0].text,
              "Ошибка при записи файла.\n«" + folder.File(c.target) + "»: " + c.reason + ".");
    EXPECT_EQ(messages.shown[0].caption, "Ошибка");

    BallGrid read{};
    ASSERT_TRUE(ReadMap(read, folder.File("keep.tsl"), messages));
    ExpectSameBalls(SampleGrid(), read);
    EXPECT_EQ(std::filesystem::status(folder.File("keep.tsl")).permissions(), before);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared. A leftover temporary file would appear here as an extra name.
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected{"keep.tsl"};
    // This folder was made by the case itself as the obstacle, so it must still be there.
    if (c.target == "maps")
        expected.push_back("maps");
    EXPECT_EQ(names, expected);
}

const WriteFailure WriteFailures[] = {
    {"ReadOnlyFolder", true, "keep.tsl",
     [](const TempFolder& f) {
         // The call replaces all permission bits. Without write access no file can be created or
         // renamed in the folder, while read and execute still let the map be opened.
         std::filesystem::permissions(
             f.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
     },
     "нет доступа"},
    // Refused by the map's own permissions, though the folder would let it be replaced.
    {"ReadOnlyMap", true, "keep.tsl",
     [](const TempFolder& f) {
         // The folder stays writable, so a write that replaced the file by renaming would succeed
         // unless it looked at the map's own permissions first. Read access stays because the test
         // reads the map back afterwards.
         std::filesystem::permissions(f.File("keep.tsl"), std::filesystem::perms::owner_read);
     },
     "нет доступа"},
    {"MissingFolder", false, "no/such/folder/x.tsl", [](const TempFolder&) {}, "нет такого файла или папки"},
    {"FolderInTheWay", false, "maps",
     [](const TempFolder& f) { std::filesystem::create_directory(f.File("maps")); }, "это не обычный файл"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MapWriteFailure, testing::ValuesIn(WriteFailures),
                         [](const testing::TestParamInfo<WriteFailure>& test) { return test.param.name; });

TEST(MapFileTest, ARewrittenMapKeepsItsPermissions)
{
    TempFolder folder;
    ASSERT_TRUE(WriteMap(SampleGrid(), folder.File("mine.tsl"), NoMessages()));
    // Access for the owner alone differs from the usual mode of a new file, so a rewrite that put
    // a fresh file in place without copying the mode would show.
    std::filesystem::permissions(folder.File("mine.tsl"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(WriteMap(BallGrid{}, folder.File("mine.tsl"), NoMessages()));
    EXPECT_EQ(std::filesystem::status(folder.File("mine.tsl")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Starts full, so the comparison with an empty grid proves that reading clears cells whose
    // records hold no ball.
    BallGrid read = SampleGrid();
    ASSERT_TRUE(ReadMap(read, folder.File("mine.tsl"), NoMessages()));
    ExpectSameBalls(BallGrid{}, read);
}

}  // namespace
