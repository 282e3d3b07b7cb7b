// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/bitmap.h"
#include "platform/damage.h"

namespace {

// A picture with a different colour at every point.
Bitmap Pattern(int width, int height, std::uint32_t base)
{
    Bitmap b;
    b.SetSize(width, height);
    // Rows share no colour while x * 3 stays below 512, so widths up to 171 are fine; at width 40
    // the largest step is 117.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y, base + static_cast<std::uint32_t>(y * 512 + x * 3));
    return b;
}

// Where target, seen from (x, y), differs from source; empty when it shows source exactly.
std::string Difference(const Bitmap& target, int x, int y, const Bitmap& source)
{
    // Coordinates returned are those of source, not target, and the scan stops at the first
    // mismatch in row order. A text instead of a bool lets a failed comparison with "" print the
    // point.
    for (int sy = 0; sy < source.Height(); ++sy)
        for (int sx = 0; sx < source.Width(); ++sx)
            if (target.Pixel(x + sx, y + sy) != source.Pixel(sx, sy))
                return std::to_string(sx) + "," + std::to_string(sy);
    return {};
}

// QRect::contains counts the edge pixels: a 5 by 5 part at (0, 0) holds (4, 4) but not (5, 5).
bool Covers(const Damage& damage, int x, int y)
{
    for (const QRect& r : damage.Rects())
        if (r.contains(x, y))
            return true;
    return false;
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The write changes its first argument and may read the second.
struct WriteCase {
    const char* name;
    std::function<void(Bitmap&, const Bitmap& other)> write;
};

// Every way the game writes a picture.
const WriteCase writeCases[] = {
    {"Blt", [](Bitmap& b, const Bitmap& o) { b.Blt(10, 12, 7, 5, o, 0, 0); }},
    {"BltOr", [](Bitmap& b, const Bitmap& o) { b.Blt(-3, 30, 9, 9, o, 2, 2, Bitmap::Op::Or); }},
    {"BltAnd", [](Bitmap& b, const Bitmap& o) { b.Blt(35, 0, 9, 9, o, 2, 2, Bitmap::Op::And); }},
    {"BltWithinItself", [](Bitmap& b, const Bitmap&) { b.Blt(0, 5, 20, 20, b, 3, 0); }},
    {"TransparentBlt", [](Bitmap& b, const Bitmap& o) { b.TransparentBlt(20, 20, 16, 16, o, 0, 0); }},
    {"FillRect", [](Bitmap& b, const Bitmap&) { b.FillRect(5, 40, 100, 3, 0x102030); }},
    {"SetPixel", [](Bitmap& b, const Bitmap&) { b.SetPixel(39, 47, 0x0000ff); }},
    {"Line", [](Bitmap& b, const Bitmap&) { b.Line(0, 47, 39, 0, 0x00ff00); }},
    {"TextOut",
     [](Bitmap& b, const Bitmap&) {
         b.TextOut(2, 2, QStringLiteral("Счёт 12"), {{}, 15, 0xffffff});
     }},
    {"ScanLine", [](Bitmap& b, const Bitmap&) { b.ScanLine(33)[7] = 0xff123456u; }},
    {"Image", [](Bitmap& b, const Bitmap&) { b.Image().setPixel(1, 1, 0xff654321u); }},
    {"SetImage", [](Bitmap& b, const Bitmap& o) { b.SetImage(o.Image()); }},
    {"Assignment", [](Bitmap& b, const Bitmap& o) { b = o; }},
};

class ChangeCopy : public testing::TestWithParam<WriteCase> {};

TEST_P(ChangeCopy, AfterAnyWriteTheTargetShowsTheSourceAndTheChangesCoverEveryPixelThatMoved)
{
    // The two patterns share no colour: the offsets reach only 47 * 512 + 117 = 24181, far less
    // than the gap between the bases.
    Bitmap source = Pattern(40, 48, 0x200000);
    const Bitmap other = Pattern(40, 48, 0x800000);
    Bitmap target;
    // Larger than the source on every side: placed at (7, 9) it fills columns 7 to 46 and rows 9
    // to 56, leaving a margin that must not change.
    target.SetSize(60, 70);
    // This first copy brings target level with source, so the one after the write has only that
    // write to carry over. The snapshot must come after it.
    target.CopyChangesFrom(7, 9, source);
    const Bitmap before = target;

    GetParam().write(source, other);
    Damage changed;
    target.CopyChangesFrom(7, 9, source, &changed);

    EXPECT_EQ(Difference(target, 7, 9, source), "");
    // The check goes one way: the reported parts may hold unmoved pixels, but may not miss a moved
    // one.
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x)
            if (target.Pixel(x, y) != before.Pixel(x, y)) {
                ASSERT_TRUE(Covers(changed, x, y)) << x << "," << y;
            }
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, ChangeCopy, testing::ValuesIn(writeCases),
                         [](const testing::TestParamInfo<WriteCase>& test) { return test.param.name; });

TEST(ChangeCopy, NothingWrittenOrTheSamePixelsWrittenAgainChangeNothing)
{
    Bitmap source = Pattern(40, 48, 0x200000);
    Bitmap target;
    target.SetSize(40, 48);
    Damage changed;
    target.CopyChangesFrom(0, 0, source, &changed);
    EXPECT_EQ(changed.Bounds(), QRect(0, 0, 40, 48));
    // The same Damage still holds the full area here, so it comes back empty only if the call
    // drops the old contents.
    target.CopyChangesFrom(0, 0, source, &changed);
    EXPECT_TRUE(changed.Empty());
    // The copy repeats the pixels already there, so a write alone must not count as a change.
    source.Blt(0, 0, 10, 10, Bitmap(source), 0, 0);
    target.CopyChangesFrom(0, 0, source, &changed);
    EXPECT_TRUE(changed.Empty());
}

TEST(ChangeCopy, ATargetWrittenElsewhereOrAnotherPlaceOrSourceIsComparedWhole)
{
    Bitmap first = Pattern(20, 20, 0x100000);
    Bitmap second = Pattern(20, 20, 0x300000);
    Bitmap target;
    target.SetSize(30, 30);
    target.CopyChangesFrom(0, 0, first);

    // The source is unchanged since the last copy, so relying on its writes alone would leave this
    // black hole in the target.
    target.FillRect(3, 4, 2, 2, 0);
    target.CopyChangesFrom(0, 0, first);
    EXPECT_EQ(Difference(target, 0, 0, first), "");

    // Second is written and then first is shown, so on the return to second its new pixel and all
    // the others must come across.
    target.CopyChangesFrom(0, 0, second);
    second.SetPixel(5, 5, 0xabcdef);
    target.CopyChangesFrom(0, 0, first);
    EXPECT_EQ(Difference(target, 0, 0, first), "");
    target.CopyChangesFrom(0, 0, second);
    EXPECT_EQ(Difference(target, 0, 0, second), "");

    // Nothing was written, but the place moved, so the earlier copy at (0, 0) says nothing about
    // the pixels here.
    target.CopyChangesFrom(4, 3, second);
    EXPECT_EQ(Difference(target, 4, 3, second), "");
}

TEST(ChangeCopy, OneSourceCopiedIntoTwoTargetsKeepsBothRight)
{
    Bitmap source = Pattern(20, 20, 0x100000);
    Bitmap a, b;
    a.SetSize(20, 20);
    b.SetSize(20, 20);
    a.CopyChangesFrom(0, 0, source);
    source.SetPixel(1, 1, 0x123456);
    b.CopyChangesFrom(0, 0, source);  // takes what was written
    // By now a lacks both (1, 1) and (2, 2), though b has already taken the first; a copy into one
    // target must not use up changes another still needs.
    source.SetPixel(2, 2, 0x654321);
    a.CopyChangesFrom(0, 0, source);
    EXPECT_EQ(Difference(a, 0, 0, source), "");
}

TEST(Damage, TouchingPartsJoinAndManyPartsStayAFewThatCoverThemAll)
{
    Damage d;
    // The two strips touch without overlapping and join into one 10 by 2 part; the empty rectangle
    // adds nothing.
    d.Add(QRect(0, 0, 10, 1));
    d.Add(QRect(0, 1, 10, 1));
    d.Add(QRect());
    ASSERT_EQ(d.Rects().size(), 1u);
    EXPECT_EQ(d.Rects()[0], QRect(0, 0, 10, 2));

    Damage many;
    // The remainders scatter the parts: i = 1 gives (37, 53), i = 9 gives (33, 477).
    for (int i = 0; i < 40; ++i)
        many.Add(QRect(i * 37 % 300, i * 53 % 600, 5, 5));
    EXPECT_LE(many.Rects().size(), static_cast<std::size_t>(Damage::MaxRects));
    // Adding 4 tests the last pixel of each 5 by 5 part, (41, 57) for i = 1, which a join cut one
    // short would lose.
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(Covers(many, i * 37 % 300 + 4, i * 53 % 600 + 4)) << i;
}

}  // namespace
