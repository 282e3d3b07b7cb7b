// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "render/editor_screen.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tools/art/art.h"
#include "editor/map_editor.h"
#include "engine/services.h"
#include "render/play_graphics_state.h"
#include "test_sheet.h"

namespace {

using testsheet::BallColor;

// The top of each row's pictures, rows 1..14.
constexpr std::array<int, 15> RowTop = {0, 37, 65, 92, 120, 148, 176, 203, 231, 259, 286, 314, 342, 370, 397};

struct Corner {
    int x;
    int y;
};

Corner Origin(int col, int row)
{
    return {(row % 2 ? 5 : 21) + 32 * (col - 1), RowTop[static_cast<std::size_t>(row)]};
}

int CellsOnRow(int row) { return row % 2 ? 10 : 9; }

int Wrap32(int v) { return ((v % 32) + 32) % 32; }

int CountColor(const Bitmap& b, int x0, int y0, int w, int h, std::uint32_t color)
{
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            n += b.Pixel(x, y) == color;
    return n;
}

// The first pixel where two pictures of the same size differ, or "" when they are alike.
std::string FirstDifference(const Bitmap& got, const Bitmap& want)
{
    if (got.Width() != want.Width() || got.Height() != want.Height())
        return "sizes differ";
    for (int y = 0; y < want.Height(); ++y)
        for (int x = 0; x < want.Width(); ++x)
            if (got.Pixel(x, y) != want.Pixel(x, y))
                return std::to_string(x) + "," + std::to_string(y) + ": got " +
                    std::to_string(got.Pixel(x, y)) + ", want " + std::to_string(want.Pixel(x, y));
    return {};
}

// The editor screen worked out pixel by pixel from the sheet and the field: tiles, bars, walls, then the
// cells column by column, each picture by its own copy rule.
Bitmap ModelScreen(const MapEditor& Editor, const Bitmap& sheet)
{
    Bitmap s;
    s.SetSize(330, 630);
    for (int y = 0; y <= 580; ++y)
        for (int x = 0; x < 330; ++x) {
            std::uint32_t v = sheet.Pixel(Wrap32(x - 5), 64 + Wrap32(y - 37));
            for (int bar : {32, 561})
                if (y >= bar && y < bar + 5)
                    v = sheet.Pixel(32 + Wrap32(x - 5), 32 + y - bar);
            if ((x < 5 || x >= 325) && y >= 32 && y <= 565)
                v = sheet.Pixel(64 + x % 325, 32 + (y - 32) % 3);
            s.SetPixel(x, y, v);
        }
    for (int c = 1; c <= 10; ++c)
        for (int r = 1; r <= 14; ++r) {
            if (c > CellsOnRow(r))
                continue;
            const tBall& cell = Editor.EditorField[c][r];
            const Corner o = Origin(c, r);
            for (int dy = 0; dy < 32; ++dy)
                for (int dx = 0; dx < 32; ++dx) {
                    std::uint32_t d = s.Pixel(o.x + dx, o.y + dy);
                    if (!cell.Present) {
                        d = (d | sheet.Pixel(dx, 128 + dy)) & sheet.Pixel(dx, 96 + dy);
                    } else if (const std::uint32_t ball = sheet.Pixel(32 * cell.Color + dx, dy); ball != 0) {
                        d = ball;
                    }
                    if (cell.Linked)
                        d = (d | sheet.Pixel(32 + dx, 128 + dy)) & sheet.Pixel(32 + dx, 96 + dy);
                    s.SetPixel(o.x + dx, o.y + dy, d);
                }
        }
    return s;
}

// How far apart two colours look, roughly: the sum of the channel differences.
int Distance(std::uint32_t a, std::uint32_t b)
{
    int d = 0;
    for (int shift : {0, 8, 16})
        d += std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
    return d;
}

// An editor, pictures and an editor screen of its own for each test, with a revision that goes on rising from editor to editor, as
// a screen drawn of one editor is not another's.
class OwnEditor {
protected:
    void NewEditor()
    {
        const std::uint64_t revision = Editor.Revision;
        editor_.emplace(colours_, messages_);
        Editor.Revision = revision + 1;
    }

    SeededRandom colours_{1};
    NullMessageSink messages_;
    std::optional<MapEditor> editor_{std::in_place, colours_, messages_};
    MapEditor& Editor = *editor_;
    PlayGraphicsState Graphics;
    EditorScreenState EditorScreen;
};

class EditorScreenTest : public testing::Test, protected OwnEditor {
protected:
    void SetUp() override
    {
        Graphics.SpriteSheet = testsheet::Make();
        EditorScreen.SizeEditorBitmap();
    }

    const Bitmap& Screen() const { return EditorScreen.EditorBitmap; }

    // Writes a cell behind the editor's back: nothing tells the screen that it changed.
    void Put(int col, int row, int color, bool linked = false)
    {
        tBall& cell = Editor.EditorField[col][row];
        cell.Present = color >= 0;
        cell.Color = color;
        cell.Linked = linked;
    }

    void Press(PaintTool tool, int col, int row)
    {
        Editor.EditorTool = tool;
        const Corner o = Origin(col, row);
        Editor.EditorMouseDown(o.x + 16, o.y + 16, true);
        Editor.EditorMouseUp(o.x + 16, o.y + 16);
    }
};

TEST_F(EditorScreenTest, AnEmptyFieldShowsAnEmptyMarkOnEachOfItsCells)
{
    EditorScreen.ComposeEditor(Editor, Graphics);
    for (int r = 1; r <= 14; ++r) {
        // Along the middle of the row: its marks and nothing else of the mark's colour.
        EXPECT_EQ(CountColor(Screen(), 0, RowTop[r] + 15, 330, 1, testsheet::EmptyColor), 16 * CellsOnRow(r))
            << r;
        for (int c = 1; c <= CellsOnRow(r); ++c) {
            const Corner o = Origin(c, r);
            EXPECT_EQ(CountColor(Screen(), o.x + 8, o.y + 8, 16, 16, testsheet::EmptyColor), 256)
                << c << "," << r;
            EXPECT_NE(Screen().Pixel(o.x + 7, o.y + 8), testsheet::EmptyColor) << c << "," << r;
        }
    }
    EXPECT_EQ(Origin(10, 1).x, 293);
    EXPECT_EQ(Origin(9, 14).x, 277);
    EXPECT_EQ(CountColor(Screen(), 0, 0, 330, 630, testsheet::EmptyColor), 133 * 256);
    EXPECT_EQ(FirstDifference(Screen(), ModelScreen(Editor, Graphics.SpriteSheet)), "");
}

TEST_F(EditorScreenTest, EveryFieldIsDrawnPixelForPixelByTheCopyRules)
{
    struct Case {
        const char* name;
        std::function<void()> fill;
    };
    const Case cases[] = {
        {"a ball of each colour",
         [this] {
             for (int k = 0; k < 6; ++k)
                 Put(k + 2, k + 3, k);
         }},
        {"a full field",
         [this] {
             for (int c = 1; c <= 10; ++c)
                 for (int r = 1; r <= 14; ++r)
                     Put(c, r, (c * 5 + r) % 6);
         }},
        {"a line start on an empty cell", [this] { Put(4, 7, -1, true); }},
        {"a line start on a ball among balls",
         [this] {
             for (int c = 3; c <= 5; ++c)
                 for (int r = 1; r <= 3; ++r)
                     Put(c, r, 4);
             Put(4, 2, 1, true);
         }},
        {"a line start in each corner",
         [this] {
             Put(1, 1, -1, true);
             Put(10, 1, 0, true);
             Put(1, 14, 5, true);
             Put(9, 14, -1, true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewEditor();
        c.fill();
        EditorScreen.ComposeEditor(Editor, Graphics);
        EXPECT_EQ(FirstDifference(Screen(), ModelScreen(Editor, Graphics.SpriteSheet)), "");
    }
}

TEST_F(EditorScreenTest, ABallsBlackCornersLeaveWhatLiesUnderThem)
{
    EditorScreen.ComposeEditor(Editor, Graphics);
    const Bitmap empty = Screen();
    Put(3, 4, 2);
    EditorScreen.ComposeEditor(Editor, Graphics);
    const Corner o = Origin(3, 4);
    int kept = 0;
    for (int dy = 0; dy < 32; ++dy)
        for (int dx = 0; dx < 32; ++dx) {
            const std::uint32_t want =
                testsheet::InCircle(dx, dy) ? BallColor(2) : empty.Pixel(o.x + dx, o.y + dy);
            ASSERT_EQ(Screen().Pixel(o.x + dx, o.y + dy), want) << dx << "," << dy;
            kept += !testsheet::InCircle(dx, dy);
        }
    EXPECT_GT(kept, 100);
}

TEST_F(EditorScreenTest, TheLineStartIsMarkedOverItsCellUntilTheLineIsDrawnOrCancelled)
{
    // The mark is ORed with a silhouette that is not white, so it shows what lies under it.
    const auto marked = [](std::uint32_t under) {
        return (under | testsheet::LineSilhouetteColor) & testsheet::LinePictureColor;
    };
    struct Case {
        const char* name;
        int startColor;  // -1: an empty cell
        bool complete;   // the second press draws the line; otherwise another tool cancels it
        std::uint32_t after;
    };
    const Case cases[] = {
        {"on an empty cell, then drawn", -1, true, BallColor(3)},
        {"on an empty cell, then cancelled", -1, false, testsheet::EmptyColor},
        {"on a ball, then drawn", 1, true, BallColor(3)},
        {"on a ball, then cancelled", 1, false, BallColor(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewEditor();
        Editor.EditorColor = BallHue::Yellow;
        if (c.startColor >= 0)
            Put(4, 5, c.startColor);
        Press(PaintTool::Line, 4, 5);
        ASSERT_TRUE(Editor.LinePending);
        Bitmap target;
        target.SetSize(330, 630);
        EditorScreen.DrawEditor(Editor, Graphics, target, 0, 0, true);
        const Corner o = Origin(4, 5);
        const std::uint32_t under = c.startColor >= 0 ? BallColor(1) : testsheet::EmptyColor;
        for (int dy = 0; dy < 32; ++dy)
            for (int dx = 0; dx < 32; ++dx) {
                if (testsheet::InLineMark(dx, dy)) {
                    ASSERT_EQ(target.Pixel(o.x + dx, o.y + dy), marked(under)) << dx << "," << dy;
                }
            }
        EXPECT_EQ(CountColor(target, 0, 0, 330, 630, marked(under)), 80);

        if (c.complete) {
            Press(PaintTool::Line, 6, 5);
        } else {
            Editor.EditorTool = PaintTool::Brush;
            Editor.EditorMouseDown(100, 10, true);  // above the field: paints nothing
            Editor.EditorMouseUp(100, 10);
        }
        ASSERT_FALSE(Editor.LinePending);
        EditorScreen.DrawEditor(Editor, Graphics, target, 0, 0, true);
        EXPECT_EQ(target.Pixel(o.x + 16, o.y + 16), c.after);
        EXPECT_EQ(CountColor(target, 0, 0, 330, 630, marked(under)), 0);
        EXPECT_EQ(FirstDifference(target, ModelScreen(Editor, Graphics.SpriteSheet)), "");
    }
}

TEST_F(EditorScreenTest, RowsFifteenAndSixteenAndCellsOffTheFieldAreNeverDrawn)
{
    EditorScreen.ComposeEditor(Editor, Graphics);
    const Bitmap empty = Screen();
    for (int c = 1; c <= 10; ++c) {
        Put(c, 15, c % 6, true);
        Put(c, 16, (c + 3) % 6, c % 2 == 0);
    }
    for (int r = 2; r <= 14; r += 2)
        Put(10, r, 3, true);  // even rows have nine cells
    EditorScreen.ComposeEditor(Editor, Graphics);
    EXPECT_EQ(FirstDifference(Screen(), empty), "");
}

TEST_F(EditorScreenTest, TilesBarsWallsAndTheWhiteBandLieWhereTheScreenPlanPutsThem)
{
    EditorScreen.ComposeEditor(Editor, Graphics);
    const Bitmap& s = Screen();
    for (int y = 0; y < 630; ++y)
        for (int x = 0; x < 330; ++x) {
            const bool wall = (x < 5 || x >= 325) && y >= 32 && y <= 565;
            const bool bar = (y >= 32 && y <= 36) || (y >= 561 && y <= 565);
            std::uint32_t want = testsheet::TileColor(Wrap32(x - 5), Wrap32(y - 37));
            if (wall)
                want = (y - 32) % 3 == 0 ? testsheet::RodColor : testsheet::WallColor;
            else if (bar)
                want = testsheet::BarColor;
            else if (y >= 581)
                want = White;
            else if (y > 36 && y < 561)
                continue;  // the field
            ASSERT_EQ(s.Pixel(x, y), want) << x << "," << y;
        }
}

// A note to the map maker is written whole in the white band below the tiles, the longest a test play
// can give too, and leaves the rest of the picture as it was; taken down, the band is white again.
TEST_F(EditorScreenTest, ANoteIsWrittenWholeInTheBandAndGoesWithoutATrace)
{
    Put(1, 1, 3);
    EditorScreen.ComposeEditor(Editor, Graphics);
    const Bitmap plain = Screen();
    const QString notes[] = {
        QStringLiteral("Проверка карты: победа\nвыстрелы: 1, очки: 10"),
        QStringLiteral("Проверка карты: поражение\nвыстрелы: 99999, очки: -2147483648"),
    };
    for (const QString& note : notes) {
        SCOPED_TRACE(note.toStdString());
        EditorScreen.Note = note;
        Bitmap target;
        target.SetSize(330, 630);
        EditorScreen.DrawEditor(Editor, Graphics, target, 0, 0, true);
        ASSERT_TRUE(SameRegion(target, 0, 0, plain, 0, 0, 330, NoteBandTop));
        // The ink lies inside the band, clear of its edges, so nothing of it is cut off.
        int left = 330, right = -1, top = 630, bottom = -1;
        for (int y = NoteBandTop; y < 630; ++y)
            for (int x = 0; x < 330; ++x)
                if (target.Pixel(x, y) != White) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << "no note drawn";
        EXPECT_GE(left, EdgeMargin);
        EXPECT_LT(right, 330 - EdgeMargin);
        EXPECT_GT(top, NoteBandTop);
        EXPECT_LT(bottom, 630 - EdgeMargin);
        // Both lines are there: ink above and below the band's middle.
        EXPECT_LT(top, NoteBandTop + 24);
        EXPECT_GT(bottom, NoteBandTop + 24);
        for (const QString& line : note.split(QLatin1Char('\n')))
            EXPECT_LE(8 + Bitmap::InkBounds(line, {{}, 9, Black}).right(), 330 - EdgeMargin)
                << line.toStdString();
    }
    EditorScreen.Note.clear();
    Bitmap target;
    target.SetSize(330, 630);
    EditorScreen.DrawEditor(Editor, Graphics, target, 0, 0, true);
    EXPECT_EQ(FirstDifference(target, plain), "");
}

TEST_F(EditorScreenTest, WithoutASpriteSheetBallsMarksAndTheFrameStillShow)
{
    Graphics = PlayGraphicsState{};
    ASSERT_TRUE(Graphics.SpriteSheet.IsEmpty());
    for (int k = 0; k < 6; ++k)
        Put(k + 1, 3, k);
    EditorScreen.ComposeEditor(Editor, Graphics);
    const Bitmap plain = Screen();
    EXPECT_EQ(EditorSheet(Graphics).Width(), SheetWidth);
    EXPECT_EQ(EditorSheet(Graphics).Height(), SheetHeight);

    const std::uint32_t background = plain.Pixel(150, 10);
    EXPECT_NE(background, White);
    EXPECT_GT(Distance(plain.Pixel(150, 34), background), 100);  // the bar
    EXPECT_GT(Distance(plain.Pixel(2, 300), background), 100);   // a wall
    std::set<std::uint32_t> ballColours;
    for (int k = 0; k < 6; ++k) {
        const Corner o = Origin(k + 1, 3);
        const std::uint32_t centre = plain.Pixel(o.x + 16, o.y + 16);
        EXPECT_GT(Distance(centre, background), 150) << k;
        EXPECT_EQ(plain.Pixel(o.x, o.y), background) << k;  // keyed: the corner shows the tiles
        ballColours.insert(centre);
    }
    EXPECT_EQ(ballColours.size(), 6u);

    // An empty cell shows a ring: some of its pixels stand out, its middle does not.
    const Corner empty = Origin(5, 8);
    int ring = 0;
    for (int dy = 0; dy < 32; ++dy)
        for (int dx = 0; dx < 32; ++dx)
            ring += Distance(plain.Pixel(empty.x + dx, empty.y + dy), background) > 60;
    EXPECT_GT(ring, 40);
    EXPECT_EQ(plain.Pixel(empty.x + 16, empty.y + 16), background);

    // The line start stands out over a ball of every colour and over an empty cell.
    for (int c = 1; c <= 7; ++c)
        Editor.EditorField[c][3].Linked = true;
    EditorScreen.ComposeEditor(Editor, Graphics);
    for (int c = 1; c <= 7; ++c) {
        const Corner o = Origin(c, 3);
        int changed = 0;
        for (int dy = 0; dy < 32; ++dy)
            for (int dx = 0; dx < 32; ++dx) {
                const int d = Distance(Screen().Pixel(o.x + dx, o.y + dy), plain.Pixel(o.x + dx, o.y + dy));
                changed += d >= 120;
            }
        EXPECT_GE(changed, 40) << c;
    }
}

TEST_F(EditorScreenTest, DrawEditorCopiesTheLastComposedScreenToTheCorner)
{
    Bitmap target;
    target.SetSize(400, 700);
    target.FillRect(0, 0, 400, 700, 0x777777);
    Put(2, 2, 5);
    Damage changed;
    EditorScreen.DrawEditor(Editor, Graphics, target, 35, 20, true, &changed);
    EXPECT_TRUE(SameRegion(target, 35, 20, Screen(), 0, 0, 330, 630));
    EXPECT_EQ(target.Pixel(34, 20), 0x777777u);
    EXPECT_EQ(target.Pixel(35, 19), 0x777777u);
    EXPECT_EQ(changed.Bounds(), QRect(35, 20, 330, 630));

    // Without redraw the screen stays as it was composed, whatever the field holds now.
    const Bitmap before = target;
    Put(2, 2, -1);
    Put(5, 5, 1, true);
    Editor.Revision += 1;
    EditorScreen.DrawEditor(Editor, Graphics, target, 35, 20, false, &changed);
    EXPECT_TRUE(changed.Empty());
    EXPECT_EQ(FirstDifference(target, before), "");

    EditorScreen.DrawEditor(Editor, Graphics, target, 35, 20, true, &changed);
    EXPECT_FALSE(changed.Empty());
    EXPECT_GE(changed.Bounds().top(), 20 + RowTop[2]);
    EXPECT_LT(changed.Bounds().bottom(), 20 + RowTop[5] + 32);
    EXPECT_TRUE(SameRegion(target, 35, 20, ModelScreen(Editor, Graphics.SpriteSheet), 0, 0, 330, 630));
}

TEST_F(EditorScreenTest, APollIsComposedAgainOnlyWhenSomethingShownHasChanged)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        bool composed;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"an edit", [this] { Editor.Revision += 1; }, true},
        {"an edit by a tool", [this] { Press(PaintTool::Brush, 9, 9); }, true},
        {"a new sprite sheet", [this] { Graphics.SpriteSheet = testsheet::Make(0x010101); }, true},
        {"the sprite sheet lost", [this] { Graphics.SpriteSheet.Clear(); }, true},
        {"a new load sizing the bitmap", [this] { EditorScreen.SizeEditorBitmap(); }, true},
        {"the bitmap drawn over", [this] { EditorScreen.EditorBitmap.FillRect(0, 0, 1, 1, 0); }, true},
        {"a note put up", [this] { EditorScreen.Note = QStringLiteral("Проверка карты"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewEditor();
        Graphics.SpriteSheet = testsheet::Make();
        Bitmap target;
        target.SetSize(330, 630);
        EditorScreen.DrawEditor(Editor, Graphics, target, 0, 0, true);
        ASSERT_TRUE(EditorScreen.composed);
        // A ball the screen is not told about: it shows only if the screen is composed again.
        Put(1, 1, 0);
        c.change();
        EditorScreen.DrawEditor(Editor, Graphics, target, 0, 0, true);
        const Corner o = Origin(1, 1);
        EXPECT_EQ(Screen().Pixel(o.x + 16, o.y + 16) == EditorSheet(Graphics).Pixel(16, 16), c.composed);
        EXPECT_EQ(EditorScreen.composedRevision, Editor.Revision);
        EXPECT_TRUE(SameRegion(target, 0, 0, Screen(), 0, 0, 330, 630));
    }
}

}  // namespace

namespace {

double Luma(std::uint32_t c)
{
    return 0.2126 * ((c >> 16) & 0xff) + 0.7152 * ((c >> 8) & 0xff) + 0.0722 * (c & 0xff);
}

// The editor screen drawn with the game's own sheet: the marks must read on the background and on the balls.
class EditorMarksOnTheGameSheet : public testing::Test, protected OwnEditor {
protected:
    void SetUp() override
    {
        Graphics.SpriteSheet.SetImage(DrawSpriteSheet());
        EditorScreen.SizeEditorBitmap();
    }

    // The cell's picture, (col, row) holding color (-1: empty), with or without the line start on it.
    Bitmap Cell(int col, int row, int color, bool lineStart)
    {
        NewEditor();
        tBall& cell = Editor.EditorField[col][row];
        cell.Present = color >= 0;
        cell.Color = color;
        cell.Linked = lineStart;
        EditorScreen.ComposeEditor(Editor, Graphics);
        const Corner o = Origin(col, row);
        Bitmap picture;
        picture.SetSize(32, 32);
        picture.Blt(0, 0, 32, 32, EditorScreen.EditorBitmap, o.x, o.y);
        return picture;
    }
};

// Pixels within radius r of the cell's centre, where no neighbour's picture reaches.
template <typename F>
void ForInner(F f)
{
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x - 15.5) * (x - 15.5) + (y - 15.5) * (y - 15.5) <= 15 * 15)
                f(x, y);
}

TEST_F(EditorMarksOnTheGameSheet, AnEmptyCellShowsAFaintRingOnTheBackground)
{
    for (int row : {1, 2, 7}) {
        SCOPED_TRACE(row);
        const Bitmap empty = Cell(4, row, -1, false);
        const Corner o = Origin(4, row);
        int visible = 0;
        double brightest = 0;
        ForInner([&](int x, int y) {
            const std::uint32_t tile =
                Graphics.SpriteSheet.Pixel(Wrap32(o.x + x - 5), 64 + Wrap32(o.y + y - 37));
            visible += Distance(empty.Pixel(x, y), tile) >= 40;
            brightest = std::max(brightest, Luma(empty.Pixel(x, y)));
        });
        // Seen, but a thin outline rather than a disc, and darker than the balls' lit sides.
        EXPECT_GE(visible, 40);
        EXPECT_LE(visible, 200);
        EXPECT_LE(brightest, 160);
    }
}

TEST_F(EditorMarksOnTheGameSheet, TheLineStartStandsOutOnEveryBallAndOnAnEmptyCell)
{
    for (int k = -1; k < 6; ++k) {
        SCOPED_TRACE(k);
        const Bitmap plain = Cell(5, 6, k, false);
        const Bitmap marked = Cell(5, 6, k, true);
        int changed = 0;
        ForInner([&](int x, int y) { changed += Distance(marked.Pixel(x, y), plain.Pixel(x, y)) >= 120; });
        EXPECT_GE(changed, 150);
    }
}

}  // namespace
