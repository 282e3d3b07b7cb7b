// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "tools/art/art.h"
#include "tools/art/assets.h"
#include "tools/art/levels.h"
#include "engine/map_file.h"
#include "support/temp_folder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Tests what the art tool leaves in a game folder: the sprite sheet as a 24-bit bitmap and one map
// file for each level. Bitmap headers are checked byte by byte through U32 and U16, which read
// little-endian fields at fixed offsets. The expected pictures and maps come from DrawSpriteSheet
// and EncodeMap at run time, so these tests watch the writing, not how the art looks.
std::uint32_t U32(const std::vector<std::uint8_t>& d, std::size_t at)
{
    // The top byte is widened before its shift, since 0x80 or more moved up by 24 bits does not
    // fit a signed int.
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

std::uint16_t U16(const std::vector<std::uint8_t>& d, std::size_t at)
{
    return static_cast<std::uint16_t>(d[at] | d[at + 1] << 8);
}

}  // namespace

TEST(Bmp24, StoresRowsBottomUpInBlueGreenRedPaddedToFourBytes)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(1, 2, 3));
    image.setPixel(1, 0, qRgb(4, 5, 6));
    image.setPixel(2, 0, qRgb(7, 8, 9));
    image.setPixel(0, 1, qRgb(10, 11, 12));
    image.setPixel(1, 1, qRgb(13, 14, 15));
    image.setPixel(2, 1, qRgb(16, 17, 18));
    const QByteArray encoded = EncodeBmp24(image);
    const std::vector<std::uint8_t> d(encoded.begin(), encoded.end());
    // A row of 3 pixels takes 9 bytes and is padded to 12. The size has to hold before the pixels
    // are cut out from byte 54 on.
    ASSERT_EQ(d.size(), 54u + 2 * 12);
    EXPECT_EQ(U32(d, 2), d.size());
    EXPECT_EQ(U32(d, 34), 24u);
    const std::vector<std::uint8_t> pixels(d.begin() + 54, d.end());
    // Starts with the lower row: its first pixel, red 10, green 11, blue 12, is stored as 12, 11,
    // 10.
    const std::vector<std::uint8_t> expected = {12, 11, 10, 15, 14, 13, 18, 17, 16, 0, 0, 0,
                                                3,  2,  1,  6,  5,  4,  9,  8,  7,  0, 0, 0};
    EXPECT_EQ(pixels, expected);
}

TEST(WriteAssets, WritesTheSheetAsAnUncompressed24BitBitmap)
{
    TempFolder folder;
    QString error;
    ASSERT_TRUE(WriteAssets(QString::fromStdString(folder.Path().string()), &error)) << error.toStdString();
    const std::vector<std::uint8_t> d = folder.Read("new.bmp");
    // A row of 256 * 3 = 768 bytes is already a multiple of four, so there is no padding: 768 *
    // 432 + 54 = 331830 bytes.
    ASSERT_EQ(d.size(), 54u + 256 * 3 * 432);
    EXPECT_EQ(d[0], 'B');
    EXPECT_EQ(d[1], 'M');
    EXPECT_EQ(U32(d, 2), d.size());
    // Pixels start after the 14-byte file header and the 40-byte info header. The positive height
    // at offset 22 means rows from the bottom up, and 0 at offset 30 means no compression.
    EXPECT_EQ(U32(d, 10), 54u);
    EXPECT_EQ(U32(d, 14), 40u);
    EXPECT_EQ(U32(d, 18), 256u);
    EXPECT_EQ(U32(d, 22), 432u);
    EXPECT_EQ(U16(d, 26), 1);
    EXPECT_EQ(U16(d, 28), 24);
    EXPECT_EQ(U32(d, 30), 0u);

    // Qt's own reader gives a second opinion on the file. The format is converted because
    // comparing images compares their formats too.
    const QImage read(QString::fromStdString(folder.File("new.bmp")));
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), DrawSpriteSheet());
}

TEST(WriteAssets, WritesEveryLevelAsAMapFile)
{
    TempFolder folder;
    ASSERT_TRUE(WriteAssets(QString::fromStdString(folder.Path().string())));
    for (int level = 1; level <= LevelCount; ++level) {
        const std::vector<std::uint8_t> data = folder.Read(LevelFileName(level));
        EXPECT_EQ(data.size(), static_cast<std::size_t>(MapFileSize)) << level;
        EXPECT_EQ(data, EncodeMap(*LevelMap(level))) << level;
    }
}

TEST(WriteAssets, GivesTheSameBytesOnEveryRun)
{
    TempFolder first;
    TempFolder second;
    ASSERT_TRUE(WriteAssets(QString::fromStdString(first.Path().string())));
    ASSERT_TRUE(WriteAssets(QString::fromStdString(second.Path().string())));
    EXPECT_EQ(first.Read("new.bmp"), second.Read("new.bmp"));
    for (int level = 1; level <= LevelCount; ++level) {
        const std::string name = LevelFileName(level);
        EXPECT_EQ(first.Read(name), second.Read(name)) << name;
    }
}

TEST(WriteAssets, ReplacesOldFilesWhole)
{
    TempFolder folder;
    // Longer than the new sheet's 331830 bytes, so writing over it without cutting it would leave
    // old bytes at the end.
    folder.Write("new.bmp", std::vector<std::uint8_t>(1000000, 0xab));
    folder.Write("level1.tsl", std::vector<std::uint8_t>(9000, 0xcd));
    ASSERT_TRUE(WriteAssets(QString::fromStdString(folder.Path().string())));
    EXPECT_EQ(folder.Read("new.bmp").size(), 54u + 256 * 3 * 432);
    EXPECT_EQ(folder.Read("level1.tsl"), EncodeMap(*LevelMap(1)));
}

TEST(WriteAssets, CreatesAMissingFolder)
{
    TempFolder folder;
    ASSERT_TRUE(WriteAssets(QString::fromStdString(folder.File("run/deeper"))));
    EXPECT_FALSE(folder.Read("run/deeper/new.bmp").empty());
}

TEST(WriteAssets, ReportsAFolderThatCannotBeMade)
{
    TempFolder folder;
    // A plain file stands where the parent folder should be, so making the folder fails whatever
    // rights the user running the tests has.
    folder.Write("plain", {1, 2, 3});
    QString error;
    EXPECT_FALSE(WriteAssets(QString::fromStdString(folder.File("plain/run")), &error));
    EXPECT_FALSE(error.isEmpty());
}
