// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "platform/bitmap.h"
#include "platform/packed_bitmap.h"

#include <cstdint>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A bitmap whose every pixel tells its place.
Bitmap Numbered(int width, int height, std::uint32_t base)
{
    Bitmap b;
    b.SetSize(width, height);
    // Row goes into the green byte and column into the blue: 5, 2 gives base + 0x205. Values stay
    // distinct up to a width of 256; beyond that the column carries into the green byte.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y, base + static_cast<std::uint32_t>(y * 256 + x));
    return b;
}

// A plain model of the three operations, written separately from Blt so that the expected pixels
// do not come from the code under test.
std::uint32_t Apply(Bitmap::Op op, std::uint32_t d, std::uint32_t s)
{
    switch (op) {
    case Bitmap::Op::Copy:
        return s;
    case Bitmap::Op::Or:
        return d | s;
    case Bitmap::Op::And:
        return d & s;
    }
    // Reached only by an op other than the three above; it leaves the target pixel as it was.
    return d;
}

struct CopyCase {
    // Becomes part of the test's name, so it must be unique and consist of letters, digits or
    // underscores.
    const char* name;
    // Top left corner in the target, size of the block, then top left corner in the source.
    int dx, dy, w, h, sx, sy;
};

// Blocks inside, hanging over every edge of either bitmap, starting at negative
// coordinates on either side, and missing altogether.
const CopyCase copyCases[] = {
    {"Inside", 3, 4, 5, 6, 1, 2},
    {"OverRightAndBottomOfTarget", 15, 10, 10, 10, 0, 0},
    {"NegativeTarget", -3, -2, 8, 8, 0, 0},
    {"NegativeSource", 2, 2, 8, 8, -4, -1},
    {"OverSourceEdges", 0, 0, 12, 12, 9, 7},
    {"Outside", 30, 0, 5, 5, 0, 0},
    {"NothingToCopy", 0, 0, 0, 5, 0, 0},
    {"NegativeSize", 0, 0, -4, 5, 0, 0},
};

class BlockCopies : public testing::TestWithParam<std::tuple<Bitmap::Op, CopyCase>> {};

// Joins op and case into names such as CopyInside. The table is indexed by the op's numeric value,
// so its order must follow the enum's.
std::string BlockCopyName(const testing::TestParamInfo<std::tuple<Bitmap::Op, CopyCase>>& info)
{
    static const char* const ops[] = {"Copy", "Or", "And"};
    return std::string(ops[static_cast<int>(std::get<0>(info.param))]) + std::get<1>(info.param).name;
}

// Each target pixel in the block whose source pixel exists gets op applied; nothing else changes.
TEST_P(BlockCopies, ChangeExactlyTheClippedBlock)
{
    const auto [op, c] = GetParam();
    const Bitmap src = Numbered(12, 10, 0x500000);
    Bitmap dst = Numbered(20, 16, 0x0a0f00);
    // The old target is needed both for pixels that must not change and as an operand of Or and
    // And.
    const Bitmap before = dst;
    dst.Blt(c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, op);
    for (int y = 0; y < dst.Height(); ++y)
        for (int x = 0; x < dst.Width(); ++x) {
            // Maps a target pixel back to its source. In the NegativeSource case, column 2 maps to
            // -4, so the first column that receives anything is 6, and the first row is 3.
            const int sx = x - c.dx + c.sx, sy = y - c.dy + c.sy;
            // With a zero or negative size no pixel satisfies these conditions, so the expected
            // result is an unchanged target.
            const bool inBlock = x >= c.dx && x < c.dx + c.w && y >= c.dy && y < c.dy + c.h;
            const bool inSource = sx >= 0 && sy >= 0 && sx < src.Width() && sy < src.Height();
            const std::uint32_t expected =
                inBlock && inSource ? Apply(op, before.Pixel(x, y), src.Pixel(sx, sy)) : before.Pixel(x, y);
            // Stops at the first wrong pixel instead of printing hundreds of failures.
            ASSERT_EQ(dst.Pixel(x, y), expected) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockCopies,
                         testing::Combine(testing::Values(Bitmap::Op::Copy, Bitmap::Op::Or, Bitmap::Op::And),
                                          testing::ValuesIn(copyCases)),
                         BlockCopyName);

class KeyedCopies : public testing::TestWithParam<CopyCase> {};

TEST_P(KeyedCopies, SkipPureBlackAndClip)
{
    const CopyCase c = GetParam();
    Bitmap src = Numbered(12, 10, 0x500000);
    // The base colour keeps the rest of the source away from black, so these ten pixels are the
    // only ones to be skipped.
    for (int i = 0; i < 10; ++i)
        src.SetPixel(i, i, 0);      // the key colour along a diagonal
    src.SetPixel(11, 0, 0x000001);  // nearly black still counts as a colour
    Bitmap dst = Numbered(20, 16, 0x0a0f00);
    const Bitmap before = dst;
    dst.TransparentBlt(c.dx, c.dy, c.w, c.h, src, c.sx, c.sy);
    for (int y = 0; y < dst.Height(); ++y)
        for (int x = 0; x < dst.Width(); ++x) {
            const int sx = x - c.dx + c.sx, sy = y - c.dy + c.sy;
            const bool inBlock = x >= c.dx && x < c.dx + c.w && y >= c.dy && y < c.dy + c.h;
            const bool inSource = sx >= 0 && sy >= 0 && sx < src.Width() && sy < src.Height();
            // The same clipping as for plain copies, with one more condition: a black source pixel
            // leaves the target's own colour in place.
            const bool copied = inBlock && inSource && src.Pixel(sx, sy) != 0;
            ASSERT_EQ(dst.Pixel(x, y), copied ? src.Pixel(sx, sy) : before.Pixel(x, y)) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyedCopies, testing::ValuesIn(copyCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(BlockCopies, EmptyBitmapsOnEitherSideDoNothing)
{
    Bitmap empty;
    Bitmap full = Numbered(8, 8, 0x100000);
    const Bitmap before = full;
    // Each op is tried with the empty bitmap as source and as target. Neither may change the full
    // one or give the empty one a size.
    for (Bitmap::Op op : {Bitmap::Op::Copy, Bitmap::Op::Or, Bitmap::Op::And}) {
        full.Blt(0, 0, 8, 8, empty, 0, 0, op);
        empty.Blt(0, 0, 8, 8, full, 0, 0, op);
    }
    full.TransparentBlt(0, 0, 8, 8, empty, 0, 0);
    empty.TransparentBlt(0, 0, 8, 8, full, 0, 0);
    // Filling, lines and text must also accept a bitmap without pixels.
    empty.FillRect(0, 0, 5, 5, 0xff);
    empty.Line(0, 0, 5, 5, 0xff);
    empty.TextOut(0, 0, QStringLiteral("x"), Bitmap::Font{});
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(full.Image(), before.Image());
}

TEST(BlockCopies, OverlappingCopyWithinOneBitmapReadsTheOldPixels)
{
    // The 8 x 8 block moves in different directions because a copy in a fixed order goes wrong
    // only in some of them. Moved down by 2, it writes rows 6 to 13 while rows 6 to 11 are still
    // to be read.
    for (const auto& [dx, dy] : {std::pair{3, 2}, std::pair{-3, -2}, std::pair{4, 0}, std::pair{0, -3}}) {
        Bitmap b = Numbered(16, 16, 0x300000);
        // Built afresh rather than copied from b, so the reference shares nothing with the bitmap
        // being changed.
        const Bitmap before = Numbered(16, 16, 0x300000);
        b.Blt(4 + dx, 4 + dy, 8, 8, b, 4, 4);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(b.Pixel(4 + dx + x, 4 + dy + y), before.Pixel(4 + x, 4 + y)) << dx << "," << dy;
    }
}

TEST(Line, RunsFromTheFirstPointUpToButNotIncludingTheLast)
{
    Bitmap b;
    b.SetSize(10, 10);
    b.Line(1, 1, 6, 6, 0);
    // Checked before the next line is drawn, because that one crosses the diagonal at 3, 3.
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(b.Pixel(i, i), 0u);
    EXPECT_EQ(b.Pixel(6, 6), 0xffffffu);
    // Both ends lie far outside, yet the visible part must run from the first column to the last.
    b.Line(-100, 3, 100, 3, 0x00ff00);  // clipped
    EXPECT_EQ(b.Pixel(0, 3), 0x00ff00u);
    EXPECT_EQ(b.Pixel(9, 3), 0x00ff00u);
}

TEST(Text, ManyTextsThroughOneWriterLookAsTextOutDrawsThem)
{
    Bitmap one, many;
    one.SetSize(200, 60);
    one.FillRect(0, 0, 200, 60, 0x203040);
    // Both bitmaps start from the same background, so only the way the texts are drawn can differ.
    many = one;
    const Bitmap::Font large{{}, 15, 0xffffff};
    const Bitmap::Font small{{}, 8, 0x000000};
    one.TextOut(10, 0, QStringLiteral("1234"), large);
    one.TextOut(120, 30, QStringLiteral("Счёт"), small);
    {
        // The block ends the writer's life before the bitmaps are compared. The fonts change
        // between its two texts, so a writer that kept the first font would fail.
        Bitmap::TextWriter writer(many);
        writer.Draw(10, 0, QStringLiteral("1234"), large);
        writer.Draw(120, 30, QStringLiteral("Счёт"), small);
    }
    EXPECT_EQ(one.Image(), many.Image());
    // Makes sure the size has an effect at all; otherwise the comparison above could pass with
    // both fonts alike.
    EXPECT_GT(Bitmap::TextExtent(QStringLiteral("1234"), large).width(),
              Bitmap::TextExtent(QStringLiteral("1234"), small).width());
}

TEST(Text, FollowsAChangeOfTheApplicationsFont)
{
    const Bitmap::Font font{{}, 15, 0};
    const QString text = QStringLiteral("12345");
    const int before = Bitmap::TextExtent(text, font).width();
    const QFont original = QGuiApplication::font();
    QFont spaced = original;
    // Adds ten pixels per character. Five characters have four gaps between them, hence the
    // minimum growth of 40 below, which holds whether or not the last character's spacing is
    // counted.
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 10);
    QGuiApplication::setFont(spaced);
    const int after = Bitmap::TextExtent(text, font).width();
    // The application's font is shared by the whole process, so it is put back for the tests that
    // follow. The width must then return to its first value, which a remembered measurement for
    // the changed font would prevent.
    QGuiApplication::setFont(original);
    EXPECT_GE(after, before + 40);
    EXPECT_EQ(Bitmap::TextExtent(text, font).width(), before);
}

class InFolder : public testing::Test {
protected:
    // The old path is read while members are initialised, before the body changes the current
    // folder.
    InFolder() : previous_(QDir::currentPath()) { QDir::setCurrent(folder_.path()); }
    // The body runs before the members are destroyed, so the process has left the temporary folder
    // by the time it is removed.
    ~InFolder() override { QDir::setCurrent(previous_); }

    // Replaces any earlier content, and the file is closed on return, so the bytes are there for
    // the next reader. A failed open ends only this helper.
    static void Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray Read(const QString& name)
    {
        QFile file(name);
        // A file that cannot be opened reads as empty, so callers should check the size before
        // indexing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir folder_;
    QString previous_;
};

// Reads four bytes, lowest first. They go through uint8_t because char may be signed, and the top
// one is widened to 32 unsigned bits before the shift so that it cannot overflow an int.
std::uint32_t U32(const QByteArray& d, int at)
{
    return static_cast<std::uint8_t>(d[at]) | static_cast<std::uint8_t>(d[at + 1]) << 8 |
        static_cast<std::uint8_t>(d[at + 2]) << 16 |
        static_cast<std::uint32_t>(static_cast<std::uint8_t>(d[at + 3])) << 24;
}

TEST_F(InFolder, BmpRoundTripIsTwentyFourBitAndExact)
{
    const Bitmap original = Numbered(37, 21, 0x123400);  // odd width: rows are padded
    ASSERT_TRUE(original.SaveBmp(QStringLiteral("pic.bmp")));
    const QByteArray bytes = Read(QStringLiteral("pic.bmp"));
    // The file and info headers take 14 + 40 bytes. The fixed offsets read below all fall within
    // them, so a shorter file must stop the test here.
    ASSERT_GE(bytes.size(), 54);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(static_cast<int>(U32(bytes, 18)), 37);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[28]), 24);
    EXPECT_EQ(U32(bytes, 30), 0u);
    // A row of 37 pixels takes 111 bytes and is padded to 112, so 21 rows add 2352 bytes to the
    // offset where the pixels start.
    EXPECT_EQ(bytes.size(), static_cast<qsizetype>(U32(bytes, 10)) + ((37 * 3 + 3) / 4 * 4) * 21);

    Bitmap loaded;
    QString error;
    ASSERT_TRUE(loaded.LoadBmp(QStringLiteral("pic.bmp"), &error)) << error.toStdString();
    EXPECT_EQ(loaded.Image(), original.Image());
    EXPECT_EQ(loaded.Image().format(), QImage::Format_RGB32);
    // Any reader of bitmaps takes it: Qt's own sees the same pixels.
    EXPECT_EQ(QImage(QStringLiteral("pic.bmp")).convertToFormat(QImage::Format_RGB32), original.Image());
    // A picture of no size is not written.
    EXPECT_FALSE(Bitmap().SaveBmp(QStringLiteral("empty.bmp"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("empty.bmp")));
}

// A 24-bit bitmap written by hand: top-down when asked, with a gap of unused bytes before the pixels.
QByteArray Plain24(const QImage& picture, bool topDown, int gap)
{
    const int w = picture.width(), h = picture.height();
    // Rows are padded to a multiple of four bytes: a width of 3 needs 9 bytes and takes 12.
    const int stride = (w * 3 + 3) / 4 * 4;
    const int offBits = 54 + gap;
    // Zero filling covers the row padding, the gap and the header fields not set below, among them
    // the compression, where 0 means uncompressed.
    QByteArray d(offBits + stride * h, '\0');
    auto put32 = [&d](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            d[at + i] = static_cast<char>(v >> (8 * i));
    };
    d[0] = 'B';
    d[1] = 'M';
    put32(2, static_cast<std::uint32_t>(d.size()));
    put32(10, static_cast<std::uint32_t>(offBits));
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(w));
    // A negative height is how the format marks rows stored from the top down.
    put32(22, static_cast<std::uint32_t>(topDown ? -h : h));
    d[26] = 1;
    d[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = picture.pixel(x, y);
            // In the usual bottom-up order the first picture row is stored last, so y = 0 goes to
            // row h - 1 of the file.
            const int at = offBits + stride * (topDown ? y : h - 1 - y) + 3 * x;
            d[at] = static_cast<char>(qBlue(p));
            d[at + 1] = static_cast<char>(qGreen(p));
            d[at + 2] = static_cast<char>(qRed(p));
        }
    return d;
}

TEST_F(InFolder, PlainTwentyFourBitFilesOfEveryLayoutLoadExactly)
{
    struct Case {
        int width, height;
        bool topDown;
        // A gap of 1 puts the pixels at the odd offset 55, which a reader assuming aligned data
        // would not handle. The widths give rows both with and without padding.
        int gap;
    } cases[] = {
        {1, 1, false, 0}, {3, 5, false, 0}, {33, 40, true, 0}, {7, 3, false, 2000}, {400, 9, false, 1}};
    for (const Case& c : cases) {
        const QImage picture = Numbered(c.width, c.height, 0x305070).Image();
        Write(QStringLiteral("plain.bmp"), Plain24(picture, c.topDown, c.gap));
        Bitmap loaded;
        QString error;
        ASSERT_TRUE(loaded.LoadBmp(QStringLiteral("plain.bmp"), &error)) << error.toStdString();
        EXPECT_EQ(loaded.Image(), picture) << c.width << "x" << c.height;
    }
}

TEST_F(InFolder, SavingReplacesAnExistingFileWhole)
{
    // Far longer than the new picture, so leftovers of the old file would be easy to notice.
    Write(QStringLiteral("pic.bmp"), QByteArray(100000, 'x'));
    ASSERT_TRUE(Numbered(4, 4, 0).SaveBmp(QStringLiteral("pic.bmp")));
    Bitmap loaded;
    EXPECT_TRUE(loaded.LoadBmp(QStringLiteral("pic.bmp")));
    // Hidden files are listed as well, so a temporary file left behind by the save would fail
    // this.
    EXPECT_EQ(QDir::current().entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("pic.bmp")});
}

struct BadBmp {
    const char* name;
    // Makes the broken file out of a good one; null means that no file is written at all. The
    // lambdas in the table capture nothing and so convert to this pointer.
    QByteArray (*bytes)(QByteArray good);
};

// Takes its own copy of the data and overwrites four bytes from the given offset, lowest byte
// first.
QByteArray Patched(QByteArray d, int at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        d[at + i] = static_cast<char>(value >> (8 * i));
    return d;
}

// The patched offsets are header fields: 10 is where the pixels start, 14 the header size, 18 the
// width, 22 the height and 30 the compression. 0xfffffff0 reads as a width of -16. A height of
// 0x7fffffff times the row size overflows 32 bits, so the size check has to be done in something
// wider.
const BadBmp badBmps[] = {
    {"Missing", nullptr},
    {"Empty", [](QByteArray) { return QByteArray(); }},
    {"NotABitmap", [](QByteArray) { return QByteArray("GIF89a and so on, long enough to hold a header"); }},
    {"HeaderOnly", [](QByteArray g) { return g.left(54); }},
    {"LastRowMissing", [](QByteArray g) { return g.left(g.size() - 10); }},
    {"HugeHeaderSize", [](QByteArray g) { return Patched(g, 14, 0xffffffffu); }},
    {"PixelsBeyondTheEnd", [](QByteArray g) { return Patched(g, 10, 0x7fffffffu); }},
    {"NegativeWidth", [](QByteArray g) { return Patched(g, 18, 0xfffffff0u); }},
    {"HugeHeight", [](QByteArray g) { return Patched(g, 22, 0x7fffffffu); }},
    {"RunLengthPacked", [](QByteArray g) { return Patched(g, 30, 1); }},
};

class BrokenBmpFiles : public InFolder, public testing::WithParamInterface<BadBmp> {};

TEST_P(BrokenBmpFiles, AreRejectedWithAReasonAndLeaveTheBitmapAlone)
{
    const Bitmap good = Numbered(9, 7, 0x654300);
    ASSERT_TRUE(good.SaveBmp(QStringLiteral("good.bmp")));
    // For the Missing case bad.bmp is never created, and loading must fail for that reason.
    if (GetParam().bytes)
        Write(QStringLiteral("bad.bmp"), GetParam().bytes(Read(QStringLiteral("good.bmp"))));
    Bitmap target = Numbered(3, 3, 0x111100);
    // A failed load must leave the old picture whole, so the target begins with recognisable
    // pixels.
    const Bitmap before = target;
    QString error;
    EXPECT_FALSE(target.LoadBmp(QStringLiteral("bad.bmp"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(target.Image(), before.Image());

    // Read straight into packed form, the same file gets the same answer.
    PackedBitmap packed(before, 2);
    QString packedError;
    EXPECT_FALSE(packed.LoadBmp(QStringLiteral("bad.bmp"), 2, &packedError));
    // Both loaders must give the same text, so a message changed in one has to be changed in the
    // other.
    EXPECT_EQ(packedError, error);
    EXPECT_EQ(packed.Unpacked().Image(), before.Image());
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenBmpFiles, testing::ValuesIn(badBmps),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(InFolder, SavingIntoAMissingFolderFailsWithAReason)
{
    QString error;
    // Saving is not expected to create the folders on the way; it must fail and say why.
    EXPECT_FALSE(Numbered(4, 4, 0).SaveBmp(QStringLiteral("no/such/folder/pic.bmp"), &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
