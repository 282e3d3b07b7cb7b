// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "platform/packed_bitmap.h"

#include <algorithm>
#include <cstdint>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A picture of exactly colors colours (at most width x height), strewn so that neighbours differ.
Bitmap OfColors(int width, int height, int colors)
{
    Bitmap b;
    b.SetSize(width, height);
    for (int i = 0; i < width * height; ++i) {
        const std::uint32_t k = static_cast<std::uint32_t>((i * 7919) % colors);
        b.SetPixel(i % width, i / width, k * 0x9e3779u & 0xffffffu);
    }
    return b;
}

bool SameAs(const PackedBitmap& packed, const Bitmap& picture)
{
    if (packed.Width() != picture.Width() || packed.Height() != picture.Height())
        return false;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (packed.Pixel(x, y) != picture.Pixel(x, y))
                return false;
    return packed.Unpacked().Image() == picture.Image();
}

struct PackCase {
    const char* name;
    int width, height, colors, bandHeight;
    int bitsAPixel;  // what a packed pixel takes: 32 where the band keeps its pixels whole
};

const PackCase packCases[] = {
    {"OneColour", 50, 20, 1, 10, 1},
    {"TwoColours", 61, 33, 2, 11, 1},
    {"Three", 17, 9, 3, 0, 2},
    {"TheGunsPicture", 99, 99, 675, 99, 10},
    {"Byte", 64, 64, 256, 64, 8},
    {"SixteenBits", 300, 250, 65536, 0, 16},
    {"TooManyForSixteenBits", 300, 250, 65537, 0, 32},
    {"BandsOfOneRow", 40, 6, 5, 1, 3},
};

class PackedPictures : public testing::TestWithParam<PackCase> {};

}  // namespace

// Every pixel comes back as it was, whatever the colours, in whatever room the colours need.
TEST_P(PackedPictures, KeepEveryPixelInTheRoomItsColoursNeed)
{
    const PackCase& c = GetParam();
    const Bitmap picture = OfColors(c.width, c.height, c.colors);
    const PackedBitmap packed(picture, c.bandHeight);
    EXPECT_TRUE(SameAs(packed, picture));
    // The pixels in their bits, each band's colour table and a few bytes of each band's end.
    const int bandRows = c.bandHeight < 1 ? c.height : c.bandHeight;
    const int bands = (c.height + bandRows - 1) / bandRows;
    const std::size_t tables =
        c.bitsAPixel == 32 ? 0 : std::size_t{4} * bands * std::min(c.colors, c.width * bandRows);
    EXPECT_LE(packed.Bytes(), std::size_t(c.width) * c.height * c.bitsAPixel / 8 + tables + 3 * bands);
    EXPECT_EQ(packed.Pixel(-1, 0), 0u);
    EXPECT_EQ(packed.Pixel(0, c.height), 0u);

    // Rows given bottom up, as a file has them, pack the same.
    PackedBitmapBuilder builder(c.width, c.height, c.bandHeight);
    for (int y = c.height - 1; y >= 0; --y)
        builder.AddRow(y, picture.ScanLine(y));
    EXPECT_TRUE(SameAs(builder.Finish(), picture));
}

INSTANTIATE_TEST_SUITE_P(Cases, PackedPictures, testing::ValuesIn(packCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Every width of place from one bit to fifteen, read from every point of a band's last rows, where the
// run of bits ends: each pixel as it was.
TEST(PackedBitmap, PartsReadToTheEndOfTheRunOfBitsKeepEveryPixel)
{
    for (int bits = 1; bits <= 15; ++bits) {
        SCOPED_TRACE(bits);
        const int colors = (1 << (bits - 1)) + 1;
        const int width = 67;
        const int height = colors / width + 3;
        const Bitmap picture = OfColors(width, height, colors);
        const PackedBitmap packed(picture, 0);
        ASSERT_LE(packed.Bytes(), std::size_t(width) * height * bits / 8 + 4 * std::size_t(colors) + 3);
        for (int y = height - 2; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int w : {1, 2, 5, width - x}) {
                    Bitmap part;
                    packed.Unpack(x, y, w, 2, part);
                    for (int row = 0; row < part.Height(); ++row)
                        for (int i = 0; i < part.Width(); ++i)
                            ASSERT_EQ(part.Pixel(i, row), picture.Pixel(x + i, y + row))
                                << x << "," << y << " " << w << " at " << i << "," << row;
                }
    }
}

// A part unpacked gives, under any block copy, what the same copy from the whole picture gives,
// also where the part reaches past the picture's edges.
TEST(PackedBitmap, APartUnpackedCopiesAsTheWholePictureWould)
{
    const Bitmap picture = OfColors(50, 30, 40);
    const PackedBitmap packed(picture, 10);
    struct Part {
        int x, y, w, h;
    };
    for (const Part p : {Part{0, 0, 50, 30}, Part{7, 3, 12, 15}, Part{45, 25, 20, 20}, Part{49, 0, 1, 30},
                         Part{50, 0, 5, 5}, Part{0, 30, 5, 5}, Part{3, 3, 0, 4}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << " " << p.w << "x" << p.h);
        Bitmap part;
        packed.Unpack(p.x, p.y, p.w, p.h, part);
        for (Bitmap::Op op : {Bitmap::Op::Copy, Bitmap::Op::Or, Bitmap::Op::And}) {
            Bitmap fromWhole = OfColors(70, 40, 7), fromPart = fromWhole;
            fromWhole.Blt(5, 6, p.w, p.h, picture, p.x, p.y, op);
            fromPart.Blt(5, 6, p.w, p.h, part, 0, 0, op);
            EXPECT_EQ(fromPart.Image(), fromWhole.Image());
        }
    }
    Bitmap nothing;
    PackedBitmap().Unpack(0, 0, 10, 10, nothing);
    EXPECT_TRUE(nothing.IsEmpty());
}

TEST(PackedBitmap, RowsNeverGivenAreBlackAndEveryPackingIsANewPicture)
{
    PackedBitmapBuilder builder(8, 6, 3);
    const Bitmap row = OfColors(8, 1, 5);
    builder.AddRow(4, row.ScanLine(0));
    builder.AddRow(99, row.ScanLine(0));  // past the picture: ignored
    const PackedBitmap packed = builder.Finish();
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(packed.Pixel(x, y), y == 4 ? row.Pixel(x, 0) : 0u) << x << "," << y;

    const PackedBitmap again(OfColors(8, 6, 5), 3);
    EXPECT_NE(again.Identity(), packed.Identity());
    EXPECT_NE(packed.Identity(), PackedBitmap().Identity());
    EXPECT_EQ(PackedBitmap(again).Identity(), again.Identity());
}

TEST(PackedBitmap, ReadsABitmapFileAsTheBitmapDoes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath(QStringLiteral("strip.bmp"));
    const Bitmap picture = OfColors(301, 40, 700);  // rows padded, two bands of 20
    ASSERT_TRUE(picture.SaveBmp(path));
    PackedBitmap packed;
    QString error;
    ASSERT_TRUE(packed.LoadBmp(path, 20, &error)) << error.toStdString();
    EXPECT_TRUE(SameAs(packed, picture));

    // A missing file leaves the picture as it was.
    EXPECT_FALSE(packed.LoadBmp(path + QStringLiteral(".none"), 20, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(SameAs(packed, picture));
}
