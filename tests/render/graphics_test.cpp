// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "render/play_graphics_state.h"

#include <csignal>
#include <cstdint>
#include <numbers>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/geometry.h"
#include "platform/data_files.h"
#include "support/file_size_limit.h"
#include "support/permissions.h"
#include "test_sheet.h"

namespace {

// Fills a picture from a linear congruential generator, so a seed gives the same pixels on each
// run and a failure can be repeated. The low eight bits of such a generator repeat soonest and are
// shifted out. With seed 7 the first v is 7 * 1664525 + 1013904223 = 1025555898, and v >> 8 makes
// the pixel 0x3d20bd. Neighbours hardly ever match, so a copy that is off by one pixel shows up.
Bitmap Noise(int width, int height, std::uint32_t seed)
{
    Bitmap b;
    b.SetSize(width, height);
    std::uint32_t v = seed;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            v = v * 1664525u + 1013904223u;
            b.SetPixel(x, y, v >> 8);
        }
    return b;
}

// Stops at the first pixel of another colour. A region with no width or height counts as matching,
// and the region is not clipped here, so the caller keeps it inside the bitmap.
bool AllOf(const Bitmap& b, int x0, int y0, int w, int h, std::uint32_t color)
{
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (b.Pixel(x, y) != color)
                return false;
    return true;
}

TEST(RotateRegion, AngleZeroGivesAnExactCopy)
{
    // The picture is larger than the region, so the one comparison of 150 x 120 covers both the
    // turned square and the margin that has to be carried over. The destination starts empty and
    // takes its size from the source.
    const Bitmap src = Noise(150, 120, 7);
    Bitmap dest;
    RotateRegion(dest, src, 20, 10, 98, 98, 0, Black);
    ASSERT_EQ(dest.Width(), 150);
    ASSERT_EQ(dest.Height(), 120);
    EXPECT_TRUE(SameRegion(dest, 0, 0, src, 0, 0, 150, 120));
}

// Each pixel of the region comes from the turned source point (rounded half to even),
// or is the fill colour when that point leaves the region; nothing outside changes.
class RotateRegionAngles : public testing::TestWithParam<double> {};

TEST_P(RotateRegionAngles, TakesEachRegionPixelFromTheTurnedPointAndKeepsTheRest)
{
    const double angle = GetParam();
    const Bitmap src = Noise(140, 130, 11);
    // The region is inclusive at both ends: x runs from 17 to 17 + 98 = 115 and y from 9 to 107. A
    // width of 98 therefore means 99 pixels, the side of a gun frame, with the exact middle pixel
    // at (66, 58).
    const int x0 = 17, y0 = 9, w = 98, h = 98;
    Bitmap dest;
    RotateRegion(dest, src, x0, y0, w, h, angle, White);
    const double a = angle / 180 * std::numbers::pi;
    const double c = std::cos(a), s = std::sin(a);
    const int cx = x0 + w / 2, cy = y0 + h / 2;
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x) {
            // Outside the region the source pixel has to come through unchanged, so that is the
            // starting expectation.
            std::uint32_t expected = src.Pixel(x, y);
            if (x >= x0 && x <= x0 + w && y >= y0 && y <= y0 + h) {
                const int u = x - cx, v = y - cy;
                // This maps a destination pixel back to its source, so each destination pixel gets
                // exactly one value and no holes appear. At 90 degrees the pixel (76, 58) has u =
                // 10 and v = 0 and reads the source at (66, 68).
                const int sx = Round(u * c - v * s + cx), sy = Round(u * s + v * c + cy);
                // The limit is the region, not the bitmap: a source point beyond the square is
                // filled even where the bitmap does have a pixel.
                const bool inside = sx >= x0 && sx <= x0 + w && sy >= y0 && sy <= y0 + h;
                expected = inside ? src.Pixel(sx, sy) : White;
            }
            ASSERT_EQ(dest.Pixel(x, y), expected) << "at " << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(SomeTurns, RotateRegionAngles,
                         testing::Values(0.0, 5.0, -5.0, 45.0, 90.0, -80.0, 137.5));

TEST(RotateRegion, TurnsCounterClockwiseOnScreen)
{
    // A mark right of the centre ends up above it after a quarter turn.
    Bitmap src;
    src.SetSize(9, 9);
    // The region 0..8 has its centre at (4, 4), so the mark is 3 to the right. For the destination
    // (4, 1), u = 0 and v = -3 lead back to the source (7, 4), which is the mark. The destination
    // (7, 4) reads (4, 7), still the white that SetSize leaves.
    src.SetPixel(7, 4, 0xff0000);
    Bitmap dest;
    RotateRegion(dest, src, 0, 0, 8, 8, 90, White);
    EXPECT_EQ(dest.Pixel(4, 1), 0xff0000u);
    EXPECT_EQ(dest.Pixel(7, 4), 0xffffffu);
}

TEST(RotateRegion, WorksInPlaceAndWithARegionReachingOutsideTheBitmap)
{
    const Bitmap src = Noise(60, 50, 3);
    Bitmap separate;
    RotateRegion(separate, src, 10, 5, 30, 30, 33, Black);
    // Source and destination are one object here. If turned pixels were written over source pixels
    // that are still to be read, the result would differ from the separate copy.
    Bitmap same = src;
    RotateRegion(same, same, 10, 5, 30, 30, 33, Black);
    EXPECT_TRUE(SameRegion(same, 0, 0, separate, 0, 0, 60, 50));

    // Region hanging over every edge: source points outside the bitmap are filled.
    Bitmap over;
    // The region runs from -20 to 80 both ways around a picture of 60 x 50. The result keeps the
    // size of the source, not that of the region.
    RotateRegion(over, src, -20, -20, 100, 100, 20, Black);
    EXPECT_EQ(over.Width(), 60);
    Bitmap empty;
    // The destination still holds 60 x 50 pixels from the call before; an empty source has to
    // leave it empty, not with the old picture.
    RotateRegion(over, empty, 0, 0, 98, 98, 45, White);
    EXPECT_TRUE(over.IsEmpty());
}

TEST(GunFrames, SlotEighteenIsTheArtUnturnedAndTurnedCornersAreFilled)
{
    const Bitmap sheet = testsheet::Make();
    Bitmap strip;
    strip.SetSize(GunStripWidth, GunStripHeight);
    BuildGunFrames(sheet, strip);
    // The strip holds 35 slots of 99 columns in two rows: silhouettes on top, pictures from row 99
    // down. The sheet has them the other way round, pictures from row 32 and silhouettes from row
    // 131, which is why the source rows look swapped. Slot 18 starts at column 1782.
    EXPECT_TRUE(SameRegion(strip, 18 * 99, 0, sheet, testsheet::GunLeft, 131, 99, 99));
    EXPECT_TRUE(SameRegion(strip, 18 * 99, 99, sheet, testsheet::GunLeft, 32, 99, 99));
    EXPECT_TRUE(AllOf(strip, 0, 0, 99, 198, White));
    // Slot 9 is turned by 45 degrees: its corners come from outside the square.
    for (int k : {2, 9, 27, 34})
        for (int cornerX : {0, 98})
            for (int cornerY : {0, 98}) {
                // A gun frame is ORed with its silhouette and then ANDed with its picture. A black
                // silhouette under a white picture therefore leaves the background as it was, so
                // corners filled with any other pair would show as marks around the gun.
                EXPECT_EQ(strip.Pixel(99 * k + cornerX, cornerY), Black) << "slot " << k;
                EXPECT_EQ(strip.Pixel(99 * k + cornerX, 99 + cornerY), White) << "slot " << k;
            }
    // Slot 34 leans 80 degrees to the right, slot 2 as far to the left: the barrel, straight
    // up from the pivot when unturned, now lies beside it.
    EXPECT_EQ(strip.Pixel(34 * 99 + 86, 42), 0xffffffu);
    // This spot is 41 pixels straight above the centre (49, 49). Turned by 80 degrees, the same
    // point of the barrel lies about 40 pixels across and 7 up.
    EXPECT_EQ(strip.Pixel(34 * 99 + 49, 8), Black);
    // 12 is 49 - 37 as 86 is 49 + 37, both 7 rows above the centre, so the two slots have to
    // mirror each other.
    EXPECT_EQ(strip.Pixel(2 * 99 + 12, 42), 0xffffffu);
    EXPECT_EQ(strip.Pixel(2 * 99 + 49, 8), Black);
}

// Pictures of the test's own, built from the files of a folder of its own.
class BuildGraphicsTest : public testing::Test {
protected:
    // The name is relative, so the sheet lands in the current folder. A failed ASSERT in a helper
    // returns from the helper alone; the test body goes on and fails later on the missing sheet.
    static void WriteSheet(const Bitmap& sheet) { ASSERT_TRUE(sheet.SaveBmp(QStringLiteral("new.bmp"))); }
    static void WriteBytes(const QString& name, const QByteArray& bytes)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray ReadBytes(const QString& name)
    {
        QFile file(name);
        // A file that cannot be opened gives the same empty array as a file without content, so a
        // comparison of bytes does not prove that the file exists.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Members are built in the order they are declared, so the folder is in place before the
    // prompts, the data folders and the pictures, and it is taken down after them.
    InTemporaryFolder folder;
    FakePrompts prompts;
    DataFolders folders = DataFolders::OfProgram();
    // Each test gets a new fixture and so starts without pictures. Tests that build twice rely on
    // this state being carried from one call to the next.
    PlayGraphicsState Graphics;
};

TEST_F(BuildGraphicsTest, WritesTheGunFramesWhenGunBmpIsMissing)
{
    const Bitmap sheet = testsheet::Make();
    WriteSheet(sheet);
    EXPECT_EQ(BuildGraphics(Graphics, prompts, folders), BuildResult::Done);
    EXPECT_TRUE(prompts.shown.empty());

    Bitmap written;
    // The frames are read back from the file and compared both with the sheet and with the strip
    // in memory, so a fault in drawing, saving or packing cannot hide behind the others.
    ASSERT_TRUE(written.LoadBmp(QStringLiteral("gun.bmp")));
    EXPECT_EQ(written.Width(), 3465);
    EXPECT_EQ(written.Height(), 198);
    EXPECT_TRUE(SameRegion(written, 18 * 99, 0, sheet, testsheet::GunLeft, 131, 99, 99));
    EXPECT_TRUE(SameRegion(written, 18 * 99, 99, sheet, testsheet::GunLeft, 32, 99, 99));
    EXPECT_TRUE(AllOf(written, 0, 0, 99, 198, White));
    EXPECT_TRUE(SameRegion(written, 0, 0, Graphics.GunStrip.Unpacked(), 0, 0, 3465, 198));
    EXPECT_TRUE(SameRegion(Graphics.SpriteSheet, 0, 0, sheet, 0, 0, sheet.Width(), sheet.Height()));
    // The gun's frames are kept packed: the silhouettes at a bit a pixel, the pictures in the
    // fewest bits their colours take.
    EXPECT_LT(Graphics.GunStrip.Bytes(), std::size_t{3465} * 198 * 4 / 3);
    // The play's own pictures wait for the first play.
    EXPECT_TRUE(Graphics.PlayBuffer.IsEmpty());
    EXPECT_TRUE(Graphics.StaticLayer.IsEmpty());
    // Gives both layers their size. The static layer is 32 columns wider than the play buffer, so
    // the two must not be assumed to have equal widths.
    EnsurePlayPictures(Graphics);
    EXPECT_EQ(Graphics.PlayBuffer.Width(), 330);
    EXPECT_EQ(Graphics.PlayBuffer.Height(), 630);
    EXPECT_EQ(Graphics.StaticLayer.Width(), 362);
    EXPECT_EQ(Graphics.StaticLayer.Height(), 630);
    EXPECT_EQ(folder.Files(), QStringList({QStringLiteral("gun.bmp"), QStringLiteral("new.bmp")}));
}

TEST_F(BuildGraphicsTest, UsesAnExistingGunBmpSoAChangedGunShowsOnlyAfterItIsDeleted)
{
    WriteSheet(testsheet::Make());
    ASSERT_EQ(BuildGraphics(Graphics, prompts, folders), BuildResult::Done);
    // The bytes of the file and the unpacked frames are both kept, because the second build could
    // leave the file alone and still load other frames, or the reverse.
    const QByteArray firstStrip = ReadBytes(QStringLiteral("gun.bmp"));
    const Bitmap firstFrames = Graphics.GunStrip.Unpacked();

    const Bitmap changed = testsheet::Make(0x00ff00);
    WriteSheet(changed);
    ASSERT_EQ(BuildGraphics(Graphics, prompts, folders), BuildResult::Done);
    // The new sheet is in use by now, but the frames still show the old gun: an existing gun.bmp
    // wins over the sheet and is not compared with it.
    EXPECT_TRUE(SameRegion(Graphics.GunStrip.Unpacked(), 0, 0, firstFrames, 0, 0, 3465, 198));
    EXPECT_EQ(ReadBytes(QStringLiteral("gun.bmp")), firstStrip);

    // With the file gone the next build has to draw the frames from the sheet again, and slot 18
    // shows the changed gun.
    ASSERT_TRUE(QFile::remove(QStringLiteral("gun.bmp")));
    ASSERT_EQ(BuildGraphics(Graphics, prompts, folders), BuildResult::Done);
    EXPECT_TRUE(
        SameRegion(Graphics.GunStrip.Unpacked(), 18 * 99, 99, changed, testsheet::GunLeft, 32, 99, 99));
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(BuildGraphicsTest, AGunStripOfAnyLargerSizeIsUsedAsItIs)
{
    WriteSheet(testsheet::Make());
    // The strip is 35 columns and 2 rows larger than needed. It has to be taken whole, neither cut
    // to 3465 x 198 nor refused.
    const Bitmap big = Noise(3500, 200, 5);
    ASSERT_TRUE(big.SaveBmp(QStringLiteral("gun.bmp")));
    ASSERT_EQ(BuildGraphics(Graphics, prompts, folders), BuildResult::Done);
    EXPECT_TRUE(SameRegion(Graphics.GunStrip.Unpacked(), 0, 0, big, 0, 0, 3500, 200));
}

TEST_F(BuildGraphicsTest, MissingSheetIsReportedAndNothingIsWritten)
{
    // A sheet that is not there has its own result, apart from Failed, which is for a file that
    // exists but cannot be used or for frames that cannot be written.
    EXPECT_EQ(BuildGraphics(Graphics, prompts, folders), BuildResult::SheetMissing);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Ошибка при открытии файла с рисунком."));
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Ошибка"));
    EXPECT_TRUE(Graphics.SpriteSheet.IsEmpty());
    // Even without a sheet the strip has its full size and is white, so code that reads a slot by
    // its position finds pixels there.
    EXPECT_EQ(Graphics.GunStrip.Width(), 3465);
    EXPECT_TRUE(AllOf(Graphics.GunStrip.Unpacked(), 0, 0, 3465, 198, White));
    EXPECT_TRUE(folder.Files().isEmpty());
}

struct BadFileCase {
    const char* name;
    bool badSheet;  // else the gun strip is the bad one
    // A plain function pointer, which lambdas without captures convert to. The bytes are made when
    // a case runs, not when the table is set up.
    QByteArray (*bytes)();
};

QByteArray BmpBytes(const Bitmap& b)
{
    // The picture is encoded in memory, so that a case can cut the bytes short with left() before
    // they reach a file.
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    b.Image().save(&buffer, "BMP");
    return data;
}

// A 1-bit picture: a few megabytes of file that would decode to hundreds of megabytes.
QByteArray OneBitBmp(int width, int height)
{
    // Rows of a BMP are padded to whole groups of four bytes. A width of 5700 gives (5700 + 31) /
    // 32 * 4 = 716 bytes a row, about 4 MB in all, while at four bytes a pixel the picture would
    // take about 130 MB.
    const int stride = (width + 31) / 32 * 4;
    // The file header, the info header and a palette of two entries of four bytes each: the pixels
    // start at byte 62.
    const int offBits = 14 + 40 + 8;
    QByteArray data(offBits + stride * height, '\0');
    // BMP stores its numbers with the lowest byte first, whatever the byte order of the machine.
    auto put32 = [&data](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            data[at + i] = static_cast<char>(v >> (8 * i));
    };
    data[0] = 'B';
    data[1] = 'M';
    put32(2, static_cast<std::uint32_t>(data.size()));
    put32(10, offBits);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    // The number of planes and the bits per pixel are 16-bit fields; their high bytes stay at the
    // zero the array was filled with.
    data[26] = 1;
    data[28] = 1;
    put32(46, 2);
    // The second palette entry is white. The first, at byte 54, stays zero and is black, and since
    // all the pixel bits are zero too, the picture is black throughout.
    put32(58, 0xffffff);
    return data;
}

// The sizes sit right at the limits: 238 x 422 and 239 x 421 each miss 239 x 422 by one pixel in
// one direction, and 4097 is one column past the widest picture allowed. The files cut short keep
// a good header, so they get past a check of the header and fail on the pixels.
const BadFileCase badFiles[] = {
    {"SheetNotABitmap", true, [] { return QByteArray("just some text, not a picture"); }},
    {"SheetCutShort", true, [] { return BmpBytes(testsheet::Make()).left(20000); }},
    {"SheetTooNarrow", true, [] { return BmpBytes(Noise(238, 422, 1)); }},
    {"SheetTooLow", true, [] { return BmpBytes(Noise(239, 421, 1)); }},
    {"SheetEmptyFile", true, [] { return QByteArray(); }},
    {"GunNotABitmap", false, [] { return QByteArray("BM broken"); }},
    {"GunCutShort", false, [] { return BmpBytes(Noise(3465, 198, 2)).left(100000); }},
    {"GunTooSmall", false, [] { return BmpBytes(Noise(3465, 99, 2)); }},
    {"SheetFarTooLarge", true, [] { return OneBitBmp(5700, 5700); }},
    {"GunFarTooWide", false, [] { return OneBitBmp(4097, 198); }},
};

class BadPictureFiles : public BuildGraphicsTest, public testing::WithParamInterface<BadFileCase> {};

TEST_P(BadPictureFiles, AreReportedByNameAndChangeNothing)
{
    const BadFileCase& bad = GetParam();
    const QString name = bad.badSheet ? QStringLiteral("new.bmp") : QStringLiteral("gun.bmp");
    // The sheet has to be good when the strip is the bad file, or the failure would be about the
    // sheet and the message would name new.bmp.
    if (!bad.badSheet)
        WriteSheet(testsheet::Make());
    WriteBytes(name, bad.bytes());
    const QByteArray before = ReadBytes(name);

    EXPECT_EQ(BuildGraphics(Graphics, prompts, folders), BuildResult::Failed);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Ошибка"));
    EXPECT_TRUE(prompts.shown[0].text.contains(name)) << prompts.shown[0].text.toStdString();
    // This holds for a bad strip as well, where the sheet itself was readable: a failed build does
    // not keep half of its pictures.
    EXPECT_TRUE(Graphics.SpriteSheet.IsEmpty());
    EXPECT_TRUE(AllOf(Graphics.GunStrip.Unpacked(), 0, 0, 3465, 198, White));
    EXPECT_EQ(ReadBytes(name), before);
    // When the strip is the bad file, gun.bmp is there by design, so its absence can be checked
    // for bad sheets alone.
    if (bad.badSheet) {
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("gun.bmp")));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadPictureFiles, testing::ValuesIn(badFiles),
                         [](const testing::TestParamInfo<BadFileCase>& test) { return test.param.name; });

// The editor reads the sheet through the same reader as the play: a bad sheet is told in the same
// words, and the sheet in use stays.
TEST_F(BuildGraphicsTest, TheEditorsReloadRefusesABadSheetInThePlaysWords)
{
    const Bitmap good = testsheet::Make();
    for (const BadFileCase& bad : badFiles) {
        // Reloading is about the sheet, so the cases with a bad strip have nothing to test here.
        if (!bad.badSheet)
            continue;
        // A good sheet is loaded at the start of each round, so that there is something to keep
        // when the bad one is refused.
        WriteSheet(good);
        ReloadSpriteSheet(Graphics, prompts, folders);
        ASSERT_TRUE(SameRegion(Graphics.SpriteSheet, 0, 0, good, 0, 0, good.Width(), good.Height()));
        WriteBytes(QStringLiteral("new.bmp"), bad.bytes());
        prompts.shown.clear();
        // This call supplies the words to compare with: its message becomes shown[0], the one from
        // the reload shown[1]. That is why the list is cleared just before.
        EXPECT_EQ(BuildGraphics(Graphics, prompts, folders), BuildResult::Failed) << bad.name;
        ReloadSpriteSheet(Graphics, prompts, folders);
        ASSERT_EQ(prompts.shown.size(), 2u) << bad.name;
        EXPECT_EQ(prompts.shown[1].text, prompts.shown[0].text) << bad.name;
        EXPECT_TRUE(SameRegion(Graphics.SpriteSheet, 0, 0, good, 0, 0, good.Width(), good.Height()))
            << bad.name;
    }
}

TEST_F(BuildGraphicsTest, APictureFarLargerThanTheGameUsesIsRefusedBeforeDecoding)
{
    WriteBytes(QStringLiteral("new.bmp"), OneBitBmp(5700, 5700));
    EXPECT_EQ(BuildGraphics(Graphics, prompts, folders), BuildResult::Failed);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(
        prompts.shown[0].text,
        QStringLiteral("Файл с рисунком «new.bmp» не читается: рисунок слишком велик: 5700 x 5700 точек, "
                       "а допускается не больше 4096 x 4096."));
    // The largest allowed side still loads.
    Bitmap wide;
    QString why;
    // The limit is inclusive: 4096 columns pass, while 4097 is one of the refused cases. The
    // height is kept at 16 so the file stays small.
    WriteBytes(QStringLiteral("wide.bmp"), OneBitBmp(4096, 16));
    EXPECT_TRUE(wide.LoadBmp(QStringLiteral("wide.bmp"), &why)) << why.toStdString();
    EXPECT_EQ(wide.Width(), 4096);
}

TEST_F(BuildGraphicsTest, NamedPipesInPlaceOfThePicturesNeverHoldTheProgram)
{
    // A pipe without a writer holds an ordinary open for ever; the alarm ends a test that waits.
    ::alarm(30);
    for (const QString& name : {QStringLiteral("new.bmp"), QStringLiteral("gun.bmp")}) {
        SCOPED_TRACE(name.toStdString());
        // The second round must not see pictures or messages from the first, and the pipe the
        // first round left at new.bmp has to go before a real sheet can be written there.
        Graphics = PlayGraphicsState{};
        prompts.shown.clear();
        QFile::remove(QStringLiteral("new.bmp"));
        QFile::remove(QStringLiteral("gun.bmp"));
        if (name == QStringLiteral("gun.bmp"))
            WriteSheet(testsheet::Make());
        ASSERT_EQ(::mkfifo(QFile::encodeName(name).constData(), 0644), 0);
        EXPECT_EQ(BuildGraphics(Graphics, prompts, folders), BuildResult::Failed);
        ASSERT_EQ(prompts.shown.size(), 1u);
        const QString said = prompts.shown[0].text;
        EXPECT_TRUE(said.contains(name + QStringLiteral("» не читается: не удаётся открыть файл")))
            << said.toStdString();
        EXPECT_TRUE(Graphics.SpriteSheet.IsEmpty());
        // The pipe is left where it was, not replaced by built frames.
        EXPECT_FALSE(QFileInfo(name).isFile());
        // Together with the check above this shows that the name still stands for something that
        // is not a regular file, that is, the pipe.
        EXPECT_TRUE(QFileInfo::exists(name));
    }
    ::alarm(0);
}

TEST_F(BuildGraphicsTest, SucceedsOnALaterTryOnceTheFilesAreGood)
{
    // The failed build must not leave anything in Graphics that makes the later one give up or
    // skip the reading.
    WriteBytes(QStringLiteral("new.bmp"), "not a picture");
    ASSERT_EQ(BuildGraphics(Graphics, prompts, folders), BuildResult::Failed);
    WriteSheet(testsheet::Make());
    EXPECT_EQ(BuildGraphics(Graphics, prompts, folders), BuildResult::Done);
    EXPECT_FALSE(Graphics.SpriteSheet.IsEmpty());
}

TEST_F(BuildGraphicsTest, UnwritableFolderFailsWithoutLeavingAFile)
{
    // A process such as the superuser's writes in spite of the permission bits, and then the build
    // would succeed.
    if (!PermissionsBind())
        GTEST_SKIP() << "file permissions do not bind this process";
    WriteSheet(testsheet::Make());
    // Without the write bit no new entry can be made in the folder, though the sheet in it can
    // still be read.
    ASSERT_TRUE(QFile::setPermissions(folder.Path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The result is held back until the permissions are restored, so that a failed check cannot
    // leave behind a folder that cannot be cleared.
    const BuildResult result = BuildGraphics(Graphics, prompts, folders);
    QFile::setPermissions(folder.Path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(result, BuildResult::Failed);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("gun.bmp")));
    EXPECT_EQ(folder.Files(), QStringList{QStringLiteral("new.bmp")});
}

TEST_F(BuildGraphicsTest, FullDiskFailsWithoutLeavingAHalfWrittenFile)
{
    // A file size limit makes every write past it fail, for the superuser too.
    WriteSheet(testsheet::Make());
    BuildResult result;
    {
        // 64 KiB cannot hold the strip: even at one bit a pixel, 3465 x 198 takes 436 * 198 =
        // 86328 bytes. The sheet was written before the limit applies, and the inner block ends
        // the limit before anything is checked.
        FileSizeLimit limit(64 * 1024);
        result = BuildGraphics(Graphics, prompts, folders);
    }

    EXPECT_EQ(result, BuildResult::Failed);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("gun.bmp")));
    EXPECT_EQ(folder.Files(), QStringList{QStringLiteral("new.bmp")});
    // The sheet was read without trouble, but it is dropped all the same because its frames could
    // not be stored.
    EXPECT_TRUE(Graphics.SpriteSheet.IsEmpty());
}

TEST_F(BuildGraphicsTest, AFailedFirstBuildSucceedsOnceTheDiskHasRoomAgain)
{
    const Bitmap sheet = testsheet::Make();
    WriteSheet(sheet);
    BuildResult first;
    {
        FileSizeLimit limit(64 * 1024);
        first = BuildGraphics(Graphics, prompts, folders);
    }
    ASSERT_EQ(first, BuildResult::Failed);
    // The failed build leaves the blank strip the screens can still draw from.
    EXPECT_EQ(Graphics.GunStrip.Width(), GunStripWidth);
    EXPECT_TRUE(AllOf(Graphics.GunStrip.Unpacked(), 0, 0, GunStripWidth, GunStripHeight, White));

    EXPECT_EQ(BuildGraphics(Graphics, prompts, folders), BuildResult::Done);
    // The one message is still that of the failed build; a build that succeeds adds none.
    EXPECT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(SameRegion(Graphics.SpriteSheet, 0, 0, sheet, 0, 0, sheet.Width(), sheet.Height()));
    EXPECT_TRUE(SameRegion(Graphics.GunStrip.Unpacked(), 18 * 99, 0, sheet, testsheet::GunLeft, 131, 99, 99));
    Bitmap written;
    ASSERT_TRUE(written.LoadBmp(QStringLiteral("gun.bmp")));
    EXPECT_TRUE(SameRegion(written, 0, 0, Graphics.GunStrip.Unpacked(), 0, 0, GunStripWidth, GunStripHeight));
    // A third start reads the frames it wrote.
    EXPECT_EQ(BuildGraphics(Graphics, prompts, folders), BuildResult::Done);
    EXPECT_EQ(prompts.shown.size(), 1u);
}

// Where the pictures come from when the installed data folder holds a sheet and its gun strip.
struct InstalledCase {
    const char* name;
    bool ownSheet;   // the current folder has a sheet of its own
    bool ownStrip;   // the current folder has a gun strip of its own
    bool dataStrip;  // the data folder has its gun strip
    char stripFrom;  // 'd' the data folder's strip, 'o' the current folder's, 'b' built and written here
};
// GoogleTest finds this overload through the type of its argument and prints the name of the case.
// Without it a failure would show the raw bytes of the struct, pointer included.
void PrintTo(const InstalledCase& c, std::ostream* os) { *os << c.name; }

const InstalledCase installedCases[] = {
    {"EverythingInstalled", false, false, true, 'd'},
    {"InstalledSheetWithoutItsStrip", false, false, false, 'b'},
    {"OwnStripFirst", false, true, true, 'o'},
    // The installed strip shows another gun than this sheet's.
    {"OwnSheetGetsItsOwnFrames", true, false, true, 'b'},
};

class InstalledPictures : public BuildGraphicsTest, public testing::WithParamInterface<InstalledCase> {
protected:
    // Runs before the test body, so BuildGraphics looks for installed pictures in a folder of the
    // test's own instead of the one OfProgram gave. A failed ASSERT here keeps the body from
    // running.
    void SetUp() override
    {
        BuildGraphicsTest::SetUp();
        ASSERT_TRUE(data.isValid());
        folders = DataFolders(data.path());
    }
    QTemporaryDir data;
};

TEST_P(InstalledPictures, AreReadFromTheDataFolderWhichIsNeverWritten)
{
    const InstalledCase& c = GetParam();
    const Bitmap installedSheet = testsheet::Make();
    const Bitmap ownSheet = testsheet::Make(0x00ff00);
    // Two seeds give two strips that cannot be mistaken for each other or for frames built from a
    // sheet, so the picture alone tells which file was read.
    const Bitmap installedStrip = Noise(3465, 198, 21);
    const Bitmap ownStrip = Noise(3465, 198, 22);
    ASSERT_TRUE(installedSheet.SaveBmp(data.filePath(QStringLiteral("new.bmp"))));
    if (c.dataStrip) {
        ASSERT_TRUE(installedStrip.SaveBmp(data.filePath(QStringLiteral("gun.bmp"))));
    }
    if (c.ownSheet)
        WriteSheet(ownSheet);
    if (c.ownStrip) {
        ASSERT_TRUE(ownStrip.SaveBmp(QStringLiteral("gun.bmp")));
    }
    // Both folders are listed after the setup and before the build, so any difference later is the
    // work of the build. Hidden files count too, which would bring a leftover temporary file to
    // light.
    const QStringList dataFiles = QDir(data.path()).entryList(QDir::Files | QDir::Hidden);
    const QStringList ownFiles = folder.Files();

    ASSERT_EQ(BuildGraphics(Graphics, prompts, folders), BuildResult::Done);
    EXPECT_TRUE(prompts.shown.empty());
    const Bitmap& sheet = c.ownSheet ? ownSheet : installedSheet;
    EXPECT_TRUE(SameRegion(Graphics.SpriteSheet, 0, 0, sheet, 0, 0, sheet.Width(), sheet.Height()));
    switch (c.stripFrom) {
    case 'd':
        EXPECT_TRUE(SameRegion(Graphics.GunStrip.Unpacked(), 0, 0, installedStrip, 0, 0, 3465, 198));
        break;
    case 'o':
        EXPECT_TRUE(SameRegion(Graphics.GunStrip.Unpacked(), 0, 0, ownStrip, 0, 0, 3465, 198));
        break;
    default:
        // The gun in slot 18 has to be that of the sheet in use, and the file has to land in the
        // current folder even when the sheet came from the data folder.
        EXPECT_TRUE(
            SameRegion(Graphics.GunStrip.Unpacked(), 18 * 99, 99, sheet, testsheet::GunLeft, 32, 99, 99));
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral("gun.bmp")));
        break;
    }
    EXPECT_EQ(QDir(data.path()).entryList(QDir::Files | QDir::Hidden), dataFiles);
    // Built frames add gun.bmp to the current folder, so the list stays the same just in the cases
    // that read a strip.
    if (c.stripFrom != 'b') {
        EXPECT_EQ(folder.Files(), ownFiles);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InstalledPictures, testing::ValuesIn(installedCases),
                         [](const testing::TestParamInfo<InstalledCase>& test) { return test.param.name; });

}  // namespace
