// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "menu/menu.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>

#include "platform/data_files.h"
#include "support/fake_prompts.h"

namespace {

// Checks a menu's layout, hit testing and drawing, and how it reads its picture sheet, by
// comparing pixels. The sheet is generated so that a pixel's colour encodes the look and the
// position it came from, which lets a single pixel on the target prove which picture was drawn.
// One fixture lays out a menu without captions; a second adds a temporary current folder, where
// tests write new.bmp before composing a whole screen. Captions have to be added after the layout,
// because laying out empties the menu. Complaints about the sheet are counted through
// prompts.shown.
constexpr int SheetWidth = 239;
constexpr int SheetHeight = 422;

// Every pixel of a look tells where it came from: red the look, green x, blue y within the look.
std::uint32_t LookPixel(int look, int x, int y) { return (0x40u + 0x40u * look) << 16 | x << 8 | y; }
// The title picture: red x, green y, blue marks the title.
std::uint32_t TitlePixel(int x, int y) { return static_cast<std::uint32_t>(x) << 16 | y << 8 | 0x55; }

// The background fills what neither the looks nor the title cover, so a copy that strays to the
// right of them picks up a colour no test expects.
Bitmap MakeSheet(std::uint32_t background = 0x808080)
{
    Bitmap sheet;
    sheet.SetSize(SheetWidth, SheetHeight);
    sheet.FillRect(0, 0, SheetWidth, SheetHeight, background);
    // The three looks are stacked from row 160, 54 rows apiece: 160, 214 and 268. The last ends at
    // 160 + 3 * 54 = 322, which is also SheetHeight - 100, where the title starts, so a copy one
    // row too tall shows a neighbour's colours.
    for (int look = 0; look < 3; ++look)
        for (int y = 0; y < 54; ++y)
            for (int x = 0; x < 140; ++x)
                sheet.SetPixel(x, 160 + look * 54 + y, LookPixel(look, x, y));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            sheet.SetPixel(x, SheetHeight - 100 + y, TitlePixel(x, y));
    return sheet;
}

// ASSERT_TRUE needs a void function and leaves only this helper. A failed save marks the test as
// failed, but the caller carries on.
void WriteSheet(const QString& path, const Bitmap& sheet) { ASSERT_TRUE(sheet.SaveBmp(path)); }

// The count must lie between 0 and 7, the size of the caption table. The result of MenuAdd is
// dropped here, so tests that care about refusal call it themselves.
void AddCaptions(MenuState& Menu, int count)
{
    static const char* const captions[] = {"Новая игра",  "Редактор карт", "Чемпионы", "Правила",
                                           "О программе", "Выход",         "Ещё"};
    for (int i = 0; i < count; ++i)
        Menu.MenuAdd(QString::fromUtf8(captions[i]));
}

struct InkBox {
    // The starting values are reversed so that the first ink pixel sets all four sides through min
    // and max. The bounds are inclusive, and right stays at -1 until a pixel is found, which is
    // what Empty relies on.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

// Where pixels differ from what the element's picture alone would give.
InkBox CaptionInk(const MenuState& Menu, const Bitmap& target, int i, int look)
{
    // The box is measured from the element's own corner, not the target's. The look passed in must
    // be the one that was drawn: with another look the red part differs everywhere and the whole
    // 140 x 54 area counts as ink.
    const tElement& e = Menu.MenuItems[i];
    InkBox box;
    for (int y = 0; y < 54; ++y)
        for (int x = 0; x < 140; ++x)
            if (target.Pixel(e.Left + x, e.Top + y) != LookPixel(look, x, y)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// A menu of the test's own, laid out as the game's.
class MenuTest : public ::testing::Test {
protected:
    // Every test starts with the rectangles in place and no captions. Derived fixtures that
    // override this must call it first.
    void SetUp() override { Menu.StandardMenuLayout(); }

    FakePrompts prompts;
    // Menu is constructed from prompts and folders, and members are initialised in declaration
    // order, so both must stay above it. One test assigns a new value to folders later and expects
    // Menu to notice.
    DataFolders folders = DataFolders::OfProgram();
    MenuState Menu{prompts, folders};
};

// Runs with the current folder set to a fresh folder, as the game reads "new.bmp" from there.
class MenuScreenTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Remembered before the switch, so that TearDown can put the process back where it was.
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
    }
    // The old folder is restored here, before the dir member is destroyed, so the temporary folder
    // is no longer the current one when it gets deleted.
    void TearDown() override
    {
        QDir::setCurrent(previous);
        MenuTest::TearDown();
    }

    // Draws at 0, 0 on a fresh bitmap, so menu coordinates are also target coordinates and nothing
    // carries over from an earlier composition. The defaults mean no element under the cursor and
    // no button held.
    Bitmap Compose(int hoverItem = -1, bool mouseHeld = false)
    {
        Bitmap target;
        target.SetSize(MenuScreenWidth, MenuScreenHeight);
        Menu.DrawMenuScreen(target, 0, 0, hoverItem, mouseHeld);
        return target;
    }

    QTemporaryDir dir;
    QString previous;
};

TEST_F(MenuTest, StandardLayoutCentresSevenElementsBelowAGap)
{
    // Left is (330 - 140) / 2 = 95 on the 330 wide screen. Tops are 64 apart, 54 for the element
    // and 10 for the gap. Right and Bottom are Left + 140 and Top + 54, one past the last pixel
    // drawn.
    const int expected[7][4] = {{95, 110, 235, 164}, {95, 174, 235, 228}, {95, 238, 235, 292},
                                {95, 302, 235, 356}, {95, 366, 235, 420}, {95, 430, 235, 484},
                                {95, 494, 235, 548}};
    for (int k = 0; k < 7; ++k) {
        const tElement& e = Menu.MenuItems[k];
        EXPECT_EQ(e.Left, expected[k][0]) << k;
        EXPECT_EQ(e.Top, expected[k][1]) << k;
        EXPECT_EQ(e.Right, expected[k][2]) << k;
        EXPECT_EQ(e.Bottom, expected[k][3]) << k;
    }
    EXPECT_EQ(Menu.ItemWidth, 140);
    EXPECT_EQ(Menu.ItemHeight, 54);
    EXPECT_EQ(Menu.SpriteX, 0);
    EXPECT_EQ(Menu.SpriteY, 160);
}

TEST_F(MenuTest, LayoutCentresWithDivisionTowardZero)
{
    // (101 - 40) / 2 is 30.5 and becomes 30. The gap of 3 comes before the first element as well
    // as between elements, so the second top is 3 + 20 + 3 = 26.
    Menu.MenuLayout(0, 101, 40, 20, 3, 7, 9);
    EXPECT_EQ(Menu.MenuItems[0].Left, 30);
    EXPECT_EQ(Menu.MenuItems[0].Top, 3);
    EXPECT_EQ(Menu.MenuItems[1].Top, 26);
    // An element wider than the area sticks out on the left.
    Menu.MenuLayout(0, 10, 15, 20, 0, 0, 0);
    // (10 - 15) / 2 gives -2 when rounded toward zero; rounding down would give -3. Right follows
    // as -2 + 15 = 13.
    EXPECT_EQ(Menu.MenuItems[0].Left, -2);
    EXPECT_EQ(Menu.MenuItems[0].Right, 13);
}

struct HitCase {
    int x, y, expected;
};

TEST_F(MenuTest, HitAreaIncludesRightAndBottomEdges)
{
    AddCaptions(Menu, 7);
    // The points sit on both sides of the edges: 235, 164 is still element 0, while 236 or row 165
    // is outside. Rows 165 to 173 are the gap before element 1, which begins at 174.
    const HitCase cases[] = {
        {95, 110, 0},  {235, 164, 0}, {236, 164, -1}, {95, 165, -1},  {94, 110, -1}, {95, 109, -1},
        {95, 173, -1}, {95, 174, 1},  {165, 548, 6},  {165, 549, -1}, {165, 260, 2}, {-5, -5, -1},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(Menu.MenuItemAt(c.x, c.y), c.expected) << c.x << "," << c.y;
    // ItemContains takes an index from the caller, so it has to answer false for 7 and -1, just
    // outside the seven places, rather than look up a rectangle.
    EXPECT_TRUE(Menu.ItemContains(235, 548, 6));
    EXPECT_FALSE(Menu.ItemContains(100, 120, 7));
    EXPECT_FALSE(Menu.ItemContains(100, 120, -1));
}

TEST_F(MenuTest, OnlyElementsWithCaptionsAreHit)
{
    // With no captions yet, points inside the first and the last rectangle both miss.
    EXPECT_EQ(Menu.MenuItemAt(100, 120), -1);
    EXPECT_EQ(Menu.MenuItemAt(235, 548), -1);
    AddCaptions(Menu, 4);
    // Row 310 lies in element 3 (302 to 356), the last of the four added. Row 370 lies in place 4
    // (366 to 420), which has a rectangle but no caption.
    EXPECT_EQ(Menu.MenuItemAt(100, 310), 3);
    EXPECT_EQ(Menu.MenuItemAt(100, 370), -1);
    // The rectangle is there all the same; the element just does not exist yet.
    EXPECT_TRUE(Menu.ItemContains(100, 370, 4));
}

TEST_F(MenuTest, EighthAddIsRefusedAndChangesNothing)
{
    AddCaptions(Menu, 7);
    EXPECT_FALSE(Menu.MenuAdd(QStringLiteral("Лишний")));
    EXPECT_EQ(Menu.MenuCount, 7);
    // The first and last captions are compared because an extra add that wrapped round or
    // overwrote the end would show there.
    EXPECT_EQ(Menu.MenuItems[0].Caption, QStringLiteral("Новая игра"));
    EXPECT_EQ(Menu.MenuItems[6].Caption, QStringLiteral("Ещё"));
}

TEST_F(MenuTest, LayoutEmptiesTheMenu)
{
    AddCaptions(Menu, 5);
    Menu.StandardMenuLayout();
    EXPECT_EQ(Menu.MenuCount, 0);
    // Resetting the count alone is not enough: the captions in all places must be cleared too, and
    // the next add must land in place 0 again.
    for (const tElement& e : Menu.MenuItems)
        EXPECT_TRUE(e.Caption.isEmpty());
    EXPECT_EQ(Menu.MenuItemAt(100, 120), -1);
    EXPECT_TRUE(Menu.MenuAdd(QStringLiteral("Снова")));
    EXPECT_EQ(Menu.MenuItems[0].Caption, QStringLiteral("Снова"));
}

TEST_F(MenuTest, DrawingAMissingElementDrawsNothing)
{
    AddCaptions(Menu, 3);
    const Bitmap sheet = MakeSheet();
    Bitmap target;
    target.SetSize(330, 630);
    // A deep copy, so drawing on the target cannot change the image it is compared with.
    const QImage before = target.Image().copy();
    const Bitmap::Font font{QStringLiteral("Tahoma"), 11, 0x000000};
    // With three captions the valid indices are 0 to 2. The values tried are below the range, the
    // first free place, the last place and one past the array.
    for (int i : {-1, 3, 6, 7})
        EXPECT_FALSE(Menu.DrawMenuItem(i, LookNormal, target, sheet, font)) << i;
    EXPECT_EQ(target.Image(), before);
}

struct LookCase {
    int look;
    int pointSize;
};

// MenuTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MenuItemLookTest : public MenuTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(MenuItemLookTest, ElementShowsItsLookPictureWithCentredCaption)
{
    const LookCase c = GetParam();
    AddCaptions(Menu, 3);
    const Bitmap sheet = MakeSheet();
    Bitmap target;
    target.SetSize(330, 630);
    // Black text stands out on every look, since the red part of a look pixel is at least 0x40.
    // CaptionInk depends on that.
    const Bitmap::Font font{QStringLiteral("Tahoma"), c.pointSize, 0x000000};
    ASSERT_TRUE(Menu.DrawMenuItem(1, c.look, target, sheet, font));

    const tElement& e = Menu.MenuItems[1];
    // The picture comes whole from its own place in the sheet.
    for (auto [x, y] : {std::pair{0, 0}, {139, 0}, {0, 53}, {139, 53}, {2, 27}})
        EXPECT_EQ(target.Pixel(e.Left + x, e.Top + y), LookPixel(c.look, x, y)) << x << "," << y;
    // Nothing outside the element is touched.
    EXPECT_EQ(target.Pixel(e.Left - 1, e.Top), 0xffffffu);
    // Left + 140 equals Right. The hit area includes this column, but the picture is 140 wide and
    // must not paint it.
    EXPECT_EQ(target.Pixel(e.Left + 140, e.Top + 10), 0xffffffu);
    EXPECT_EQ(target.Pixel(e.Left, e.Top + 54), 0xffffffu);

    // The caption is centred both ways, within a pixel or two of rounding and side bearings.
    const InkBox ink = CaptionInk(Menu, target, 1, c.look);
    // Stops here if no caption was drawn, because the margins of an empty box would be computed
    // from INT_MAX.
    ASSERT_FALSE(ink.Empty());
    // Compares the left margin with the right one. Ink from column 30 to 108 leaves 30 on the left
    // and 139 - 108 = 31 on the right, which passes.
    EXPECT_NEAR(ink.left, 139 - ink.right, 3);
    EXPECT_NEAR(ink.top, 53 - ink.bottom, 4);

    // Pixel for pixel what the caption in that size looks like on that picture.
    Bitmap expected;
    expected.SetSize(330, 630);
    // Rebuilds the element independently with the same primitives. The integer divisions below
    // must round as the menu's do: a caption 91 wide starts at (140 - 91) / 2 = 24, and a shift of
    // one pixel would fail the comparison.
    expected.Blt(e.Left, e.Top, 140, 54, sheet, 0, 160 + 54 * c.look);
    const QSize extent = Bitmap::TextExtent(e.Caption, font);
    expected.TextOut(e.Left + (140 - extent.width()) / 2, e.Top + (54 - extent.height()) / 2, e.Caption,
                     font);
    EXPECT_EQ(target.Image(), expected.Image());
}

INSTANTIATE_TEST_SUITE_P(Looks, MenuItemLookTest,
                         ::testing::Values(LookCase{LookNormal, 11}, LookCase{LookHover, 13},
                                           LookCase{LookPressed, 10}));

TEST_F(MenuScreenTest, ScreenShowsTitleElementsAndCreditOnBlack)
{
    WriteSheet(QStringLiteral("new.bmp"), MakeSheet());
    AddCaptions(Menu, 6);
    Bitmap target;
    // Larger than the 330 x 630 screen placed at 20, 30, so a margin remains on all four sides to
    // show that drawing stays inside.
    target.SetSize(400, 700);
    Menu.DrawMenuScreen(target, 20, 30, -1, false);

    // The title is the sheet's bottom-left 200 x 100, centred at the top.
    for (auto [x, y] : {std::pair{0, 0}, {199, 0}, {0, 99}, {199, 99}, {120, 40}})
        EXPECT_EQ(target.Pixel(20 + 65 + x, 30 + y), TitlePixel(x, y)) << x << "," << y;
    // The title starts at (330 - 200) / 2 = 65 and ends before 265. The columns on either side and
    // the row below it must be black.
    EXPECT_EQ(target.Pixel(20 + 64, 30), 0u);
    EXPECT_EQ(target.Pixel(20 + 265, 30), 0u);
    EXPECT_EQ(target.Pixel(20 + 65, 30 + 100), 0u);

    // Six elements in their normal look; the seventh place stays black.
    for (int i = 0; i < 6; ++i) {
        const tElement& e = Menu.MenuItems[i];
        EXPECT_EQ(target.Pixel(20 + e.Left, 30 + e.Top), LookPixel(LookNormal, 0, 0)) << i;
        EXPECT_EQ(target.Pixel(20 + e.Left + 139, 30 + e.Top + 53), LookPixel(LookNormal, 139, 53)) << i;
    }
    // Column 100, row 500 falls inside the seventh rectangle, which covers rows 494 to 548.
    EXPECT_EQ(target.Pixel(20 + 100, 30 + 500), 0u);

    // The credit line sits in the bottom-right corner, light on black.
    InkBox credit;
    // The scan starts at row 560, below the last element place, so captions cannot be mistaken for
    // the credit line.
    for (int y = 560; y < 630; ++y)
        for (int x = 0; x < 330; ++x)
            if (target.Pixel(20 + x, 30 + y) != 0) {
                credit.left = std::min(credit.left, x);
                credit.right = std::max(credit.right, x);
                credit.top = std::min(credit.top, y);
                credit.bottom = std::max(credit.bottom, y);
            }
    ASSERT_FALSE(credit.Empty());
    // The ink must reach the last ten columns and rows of the screen, while a left side above 0
    // shows that the line is not cut off there.
    EXPECT_GE(credit.right, 320);
    EXPECT_GE(credit.bottom, 620);
    EXPECT_GT(credit.left, 0);
    // The target around the copied screen is left alone.
    EXPECT_EQ(target.Pixel(19, 30), 0xffffffu);
    EXPECT_EQ(target.Pixel(20 + 330, 30), 0xffffffu);
    EXPECT_EQ(target.Pixel(20, 30 + 630), 0xffffffu);
    EXPECT_TRUE(prompts.shown.empty());
}

struct HoverCase {
    // An element index, with -1 for none. Index 4 is tried as well, the first place without a
    // caption in a menu of four.
    int hover;
    bool held;
    int expectedLook;  // of element 2
};

class MenuHoverTest : public MenuScreenTest, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(MenuHoverTest, ElementUnderCursorShowsHoverOrPressedLook)
{
    const HoverCase c = GetParam();
    WriteSheet(QStringLiteral("new.bmp"), MakeSheet());
    AddCaptions(Menu, 4);
    const Bitmap screen = Compose(c.hover, c.held);
    for (int i = 0; i < 4; ++i) {
        // Only element 2 may change its look; the others must stay normal whatever the cursor
        // does.
        const int look = i == 2 ? c.expectedLook : LookNormal;
        const tElement& e = Menu.MenuItems[i];
        EXPECT_EQ(screen.Pixel(e.Left, e.Top), LookPixel(look, 0, 0)) << i;
    }
    // Captions: 13 under the cursor, 10 pressed, 11 otherwise; the same caption's ink shows it.
    const Bitmap plain = Compose();
    const InkBox normalInk = CaptionInk(Menu, plain, 2, LookNormal);
    const InkBox ink = CaptionInk(Menu, screen, 2, c.expectedLook);
    // One less than the true width in both measurements, which does not affect comparing them.
    const int normalWidth = normalInk.right - normalInk.left;
    const int width = ink.right - ink.left;
    if (c.expectedLook == LookHover)
        EXPECT_GT(width, normalWidth);
    else if (c.expectedLook == LookPressed)
        EXPECT_LT(width, normalWidth);
    else
        EXPECT_EQ(width, normalWidth);
    // A fifth element is never drawn, whatever the hover index says.
    EXPECT_EQ(screen.Pixel(Menu.MenuItems[4].Left + 5, Menu.MenuItems[4].Top + 5), 0u);
}

// A held button changes the look only together with an element under the cursor, so the pairs
// include held with -1 and held with 4, both expecting the normal look.
INSTANTIATE_TEST_SUITE_P(Cursor, MenuHoverTest,
                         ::testing::Values(HoverCase{-1, false, LookNormal}, HoverCase{-1, true, LookNormal},
                                           HoverCase{2, false, LookHover}, HoverCase{2, true, LookPressed},
                                           HoverCase{4, true, LookNormal}));

TEST_F(MenuScreenTest, MissingSheetIsReportedOnceAndMenuStaysUsable)
{
    AddCaptions(Menu, 6);
    Bitmap screen;
    // Repeated compositions stand in for screen refreshes. Each one finds no sheet, yet only the
    // first may report it.
    for (int tick = 0; tick < 50; ++tick)
        screen = Compose(1, false);
    // An ASSERT, because the next lines read the first entry.
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Ошибка"));
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("\"new.bmp\"")));

    // No pictures, but the captions are still there to be read.
    const tElement& e = Menu.MenuItems[0];
    EXPECT_EQ(screen.Pixel(e.Left, e.Top), 0u);
    EXPECT_EQ(screen.Pixel(65, 0), 0u);
    // On the black screen any other colour counts as ink, so this holds only if captions are drawn
    // in a colour other than black when there is no sheet.
    bool captionInk = false;
    for (int y = e.Top; y <= e.Bottom; ++y)
        for (int x = e.Left; x <= e.Right; ++x)
            captionInk = captionInk || screen.Pixel(x, y) != 0;
    EXPECT_TRUE(captionInk);
}

TEST_F(MenuScreenTest, GoodReadReArmsTheReport)
{
    AddCaptions(Menu, 2);
    Compose();
    ASSERT_EQ(prompts.shown.size(), 1u);

    WriteSheet(QStringLiteral("new.bmp"), MakeSheet());
    // 95, 110 is the top left corner of element 0, clear of its caption, so it shows whether the
    // sheet was used. Successful reads must add no report.
    for (int tick = 0; tick < 5; ++tick)
        EXPECT_EQ(Compose().Pixel(95, 110), LookPixel(LookNormal, 0, 0));
    EXPECT_EQ(prompts.shown.size(), 1u);

    // Having succeeded in between, a new failure counts as news: one more report for the five
    // compositions, making two.
    ASSERT_TRUE(QFile::remove(QStringLiteral("new.bmp")));
    for (int tick = 0; tick < 5; ++tick)
        EXPECT_EQ(Compose().Pixel(95, 110), 0u);
    EXPECT_EQ(prompts.shown.size(), 2u);
}

TEST_F(MenuScreenTest, CorruptSheetIsReportedOnce)
{
    AddCaptions(Menu, 2);
    WriteSheet(QStringLiteral("new.bmp"), MakeSheet());
    QFile file(QStringLiteral("new.bmp"));
    // Half the file keeps the header at the front but loses pixel rows, so the failure is a
    // truncated picture rather than a missing or unrecognised one. The message must say so.
    ASSERT_TRUE(file.resize(file.size() / 2));
    for (int tick = 0; tick < 20; ++tick)
        EXPECT_EQ(Compose().Pixel(95, 110), 0u);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("обрезан")));
}

TEST_F(MenuScreenTest, CompositionsWhileTheReportIsOpenDoNotReportAgain)
{
    AddCaptions(Menu, 3);
    // Composes again from inside the prompt. The report has to be marked as made before the prompt
    // opens; otherwise each nested composition would open another prompt and run this callback
    // again without end.
    prompts.whileShown = [this] {
        for (int tick = 0; tick < 10; ++tick)
            Compose(0, false);
    };
    Compose();
    // Composing after the prompt has closed must stay quiet too.
    Compose();
    EXPECT_EQ(prompts.shown.size(), 1u);
}

TEST_F(MenuScreenTest, ChangedSheetIsReadAtTheNextComposition)
{
    AddCaptions(Menu, 1);
    WriteSheet(QStringLiteral("new.bmp"), MakeSheet(0x808080));
    // One fixed time is used for both versions of the file, so the modification time cannot give
    // the change away.
    const QDateTime past = QDateTime::currentDateTime().addSecs(-3600);
    // Opened for reading and writing because the time is set through an open file and this mode
    // keeps the contents.
    auto age = [&past] {
        QFile f(QStringLiteral("new.bmp"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(past, QFileDevice::FileModificationTime));
    };
    age();
    EXPECT_EQ(Compose().Pixel(65 + 199, 99), TitlePixel(199, 99));

    // Overwritten in place with the same size and the same modification time.
    Bitmap other = MakeSheet();
    // Covers exactly the title area, so the two sheets differ in the title and nowhere else.
    other.FillRect(0, SheetHeight - 100, 200, 100, 0x123456);
    {
        // The block closes the file before its time is set back and before the next composition
        // reads it.
        QFile f(QStringLiteral("new.bmp"));
        QByteArray bytes;
        ASSERT_TRUE(other.SaveBmp(dir.filePath(QStringLiteral("other.bmp"))));
        QFile o(dir.filePath(QStringLiteral("other.bmp")));
        ASSERT_TRUE(o.open(QIODevice::ReadOnly));
        bytes = o.readAll();
        // This mode does not truncate, and both sheets have the same dimensions, so the bytes
        // replace the old ones exactly. A menu that judged the sheet by size and time alone would
        // still show the old title.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    age();
    EXPECT_EQ(Compose().Pixel(65 + 199, 99), 0x123456u);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(MenuScreenTest, AnInstalledSheetServesUntilTheCurrentFolderHasItsOwn)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // Replaced after Menu was built, so the test also needs Menu to consult the current value of
    // folders.
    folders = DataFolders(data.path());
    AddCaptions(Menu, 1);
    Bitmap installed = MakeSheet();
    // The plain title colour marks the installed sheet and tells it apart from the one written to
    // the current folder later.
    installed.FillRect(0, SheetHeight - 100, 200, 100, 0x123456);
    ASSERT_TRUE(installed.SaveBmp(data.filePath(QStringLiteral("new.bmp"))));
    const Bitmap fromData = Compose();
    // Now both places have a sheet, and the one in the current folder must win.
    WriteSheet(QStringLiteral("new.bmp"), MakeSheet());
    const Bitmap fromHere = Compose();
    // Put back before the checks, so folders no longer names the local temporary folder when that
    // is deleted at the end of the test.
    folders = DataFolders::OfProgram();

    EXPECT_EQ(fromData.Pixel(65 + 199, 99), 0x123456u);
    EXPECT_EQ(fromData.Pixel(95, 110), LookPixel(LookNormal, 0, 0));
    EXPECT_EQ(fromHere.Pixel(65 + 199, 99), TitlePixel(199, 99));
    EXPECT_TRUE(prompts.shown.empty());
}

}  // namespace
