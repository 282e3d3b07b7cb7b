// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// Every text the game places in its picture or on its panel fits its place with the font it is drawn in.
// The same checks run twice: with Debian's Tahoma loaded, where a text that does not fit fails, and with
// the stand-in face that serves without it, where such a text is only noted.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <vector>

#include "tools/art/art.h"
#include "dialogs/about.h"
#include "engine/play.h"
#include "menu/menu.h"
#include "platform/fonts.h"
#include "render/graphics.h"
#include "render/play_screen.h"
#include "support/quiet_play_screen.h"
#include "scores/high_score.h"
#include "scores/score_panel.h"

namespace {

struct Box {
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
    void Add(int x, int y)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
};

double Luma(std::uint32_t c)
{
    return 0.2126 * ((c >> 16) & 0xff) + 0.7152 * ((c >> 8) & 0xff) + 0.0722 * (c & 0xff);
}

enum class Face { Tahoma, StandIn };

// Runs with the face of its parameter in use, and leaves Tahoma in use after it as the test program's
// start put it.
class TextFitTest : public ::testing::TestWithParam<Face>, protected QuietPlayScreen {
protected:
    void SetUp() override
    {
        if (GetParam() == Face::StandIn) {
            QFontDatabase::removeAllApplicationFonts();
            QApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
            QTemporaryDir noFonts;
            ASSERT_FALSE(UseGameFonts(noFonts.path()));
        } else {
            ASSERT_TRUE(UseGameFonts()) << "Tahoma is missing from " << qPrintable(WineFontFolder())
                                        << ": scripts/setup.sh installs fonts-wine";
        }
        Graphics.SpriteSheet.SetImage(DrawSpriteSheet());
    }
    void TearDown() override
    {
        if (GetParam() == Face::StandIn)
            UseGameFonts();
    }

    MenuState Menu;

    // A text outside its place fails with Tahoma; with the stand-in it is noted and the test goes on.
    void Expect(bool fits, const QString& what)
    {
        if (fits)
            return;
        if (GetParam() == Face::Tahoma) {
            ADD_FAILURE() << qPrintable(what);
        } else {
            std::printf("[   NOTE   ] stand-in face %s: %s\n",
                        qPrintable(QFontInfo(QFont(QStringLiteral("Tahoma"))).family()), qPrintable(what));
            RecordProperty("overflow", what.toStdString());
        }
    }
};

// The plate of a menu element: the light pixels joined to its middle, inside the dark rim.
std::vector<bool> Plate(const Bitmap& picture, int left, int top)
{
    std::vector<bool> inside(140 * 54, false);
    std::vector<std::pair<int, int>> todo{{70, 27}};
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 0 || y < 0 || x >= 140 || y >= 54 || inside[y * 140 + x] ||
            Luma(picture.Pixel(left + x, top + y)) < 110)
            continue;
        inside[y * 140 + x] = true;
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    return inside;
}

TEST_P(TextFitTest, EveryMenuCaptionStaysOnItsPlateInEachOfItsThreeLooks)
{
    const char* const captions[] = {"Новая игра",  "Редактор карт", "Чемпионы",  "Правила",
                                    "О программе", "Выход",         "Вернуться", "Случайная карта",
                                    "Из файла",    "Турнир"};
    struct Look {
        int look;
        int size;
    };
    const Look looks[] = {{LookNormal, 11}, {LookHover, 13}, {LookPressed, 10}};
    const Bitmap& sheet = Graphics.SpriteSheet;
    for (const char* caption : captions)
        for (const Look& look : looks) {
            const QString text = QString::fromUtf8(caption);
            Menu.StandardMenuLayout();
            Menu.MenuAdd(text);
            const tElement& e = Menu.MenuItems[0];
            Bitmap bare;
            bare.SetSize(330, 630);
            bare.Blt(e.Left, e.Top, 140, 54, sheet, 0, 160 + 54 * look.look);
            Bitmap drawn = bare;
            ASSERT_TRUE(
                Menu.DrawMenuItem(0, look.look, drawn, sheet, {QStringLiteral("Tahoma"), look.size, Black}));
            const std::vector<bool> plate = Plate(bare, e.Left, e.Top);
            Box ink, off;
            for (int y = 0; y < 630; ++y)
                for (int x = 0; x < 330; ++x) {
                    if (drawn.Pixel(x, y) == bare.Pixel(x, y))
                        continue;
                    ink.Add(x, y);
                    const int ex = x - e.Left, ey = y - e.Top;
                    if (ex < 0 || ey < 0 || ex >= 140 || ey >= 54 || !plate[ey * 140 + ex])
                        off.Add(ex, ey);
                }
            ASSERT_FALSE(ink.Empty()) << caption;
            Expect(off.Empty(),
                   QStringLiteral("menu caption \"%1\" in look %2 leaves its plate, at x %3..%4 of 0..139")
                       .arg(text)
                       .arg(look.look)
                       .arg(off.left)
                       .arg(off.right));
        }
}

// The lit pixels of a part of the play screen drawn from a black sheet: there only the texts are lit.
Box TextInk(const Bitmap& picture, int x0, int y0, int w, int h)
{
    Box ink;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (picture.Pixel(x, y) != 0)
                ink.Add(x, y);
    return ink;
}

bool ClearOfEdges(const Box& ink)
{
    return ink.left >= 2 && ink.top >= 2 && ink.right <= 327 && ink.bottom <= 627;
}

QString Where(const Box& ink)
{
    return QStringLiteral("x %1..%2, y %3..%4").arg(ink.left).arg(ink.right).arg(ink.top).arg(ink.bottom);
}

TEST_P(TextFitTest, ScoreChancesAndTheirLabelsKeepTwoPixelsFromThePicturesEdges)
{
    // A black sheet: only the texts show light in the status band.
    Graphics.SpriteSheet.SetSize(256, 432);
    Graphics.SpriteSheet.FillRect(0, 0, 256, 432, Black);
    Graphics.PlayBuffer.SetSize(330, 630);
    Graphics.StaticLayer.SetSize(362, 630);
    for (const auto& [score, chances] : {std::pair{0, 3}, {1234567, 1}, {88, 0}}) {
        Game.Score = score;
        Game.Chances = chances;
        screen.RedrawPlayScreen();
        // The chances and "Шанс" stand right of x 250, the score and "Счёт" in the middle.
        const Box right = TextInk(Graphics.StaticLayer, 250, 0, 80, 32);
        const Box middle = TextInk(Graphics.StaticLayer, 60, 0, 190, 32);
        ASSERT_FALSE(right.Empty());
        ASSERT_FALSE(middle.Empty());
        Expect(ClearOfEdges(right),
               QStringLiteral("chances %1 and \"Шанс\" at %2").arg(chances).arg(Where(right)));
        Expect(ClearOfEdges(middle),
               QStringLiteral("score %1 and \"Счёт\" at %2").arg(score).arg(Where(middle)));
    }
}

TEST_P(TextFitTest, TheMenusFooterKeepsTwoPixelsFromThePicturesEdges)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    ASSERT_TRUE(Graphics.SpriteSheet.SaveBmp(QStringLiteral("new.bmp")));
    Menu.StandardMenuLayout();
    for (const char* caption :
         {"Новая игра", "Редактор карт", "Чемпионы", "Правила", "О программе", "Выход", "Ещё"})
        Menu.MenuAdd(QString::fromUtf8(caption));
    Bitmap target;
    target.SetSize(330, 630);
    Menu.DrawMenuScreen(target, 0, 0, -1, false);
    QDir::setCurrent(previous);
    // Below the seventh element only the footer is drawn.
    const Box footer = TextInk(target, 0, 549, 330, 81);
    ASSERT_FALSE(footer.Empty());
    Expect(ClearOfEdges(footer), QStringLiteral("the menu's footer at %1").arg(Where(footer)));
}

// The dark pixels of a grabbed widget's rectangle: its text.
Box DarkInk(const QImage& image, const QRect& rect)
{
    Box ink;
    for (int y = std::max(0, rect.top()); y <= std::min(image.height() - 1, rect.bottom()); ++y)
        for (int x = std::max(0, rect.left()); x <= std::min(image.width() - 1, rect.right()); ++x)
            if (Luma(image.pixel(x, y) & 0xffffffu) < 100)
                ink.Add(x, y);
    return ink;
}

TEST_P(TextFitTest, TheNamePanelsTitleLabelAndEditBoxLineUp)
{
    HighScoreState scores;
    ScorePanel panel(scores);
    panel.ShowResult(12345);
    panel.Edit1->deselect();  // the name's letters dark on white, as when typing
    const QImage image = panel.grab().toImage();
    const int frame = panel.frameWidth();

    // The title is whole, inside the panel's frame, and the labels lie within the panel and clear of the edit box.
    const Box title = DarkInk(image, QRect(frame, frame, 233 - 2 * frame, panel.Label2->y() - frame));
    ASSERT_FALSE(title.Empty());
    Expect(title.top > frame && title.right < 233 - frame,
           QStringLiteral("the panel's title at %1").arg(Where(title)));
    EXPECT_EQ(panel.Label1->pos(), QPoint(8, 0));
    EXPECT_GE(panel.Label1->height(), QFontMetrics(panel.Label1->font()).height());
    // The widths the form gives them; a label grows past its own where its text needs it.
    const std::pair<QLabel*, int> labels[] = {{panel.Label1, 176}, {panel.Label2, 70}, {panel.Label3, 47}};
    for (const auto& [label, formWidth] : labels) {
        const int needed = label->sizeHint().width();
        if (needed > formWidth)
            std::printf("[   NOTE   ] label \"%s\" needs %d pixels, %d more than the form gives it\n",
                        qPrintable(label->text()), needed, needed - formWidth);
        Expect(needed <= label->width() && label->geometry().right() < 233 - frame,
               QStringLiteral("label \"%1\" needs %2 pixels, has %3")
                   .arg(label->text())
                   .arg(needed)
                   .arg(label->width()));
    }
    EXPECT_LT(panel.Label3->geometry().right(), panel.Edit1->x());

    // "Ваше имя" stands on the line of the name in the edit box: their letters end on the same row.
    const Box label = DarkInk(image, panel.Label3->geometry());
    const QRect edit = panel.Edit1->geometry().adjusted(3, 3, -3, -3);
    const Box name = DarkInk(image, edit);
    ASSERT_FALSE(label.Empty());
    ASSERT_FALSE(name.Empty());
    Expect(std::abs(label.bottom - name.bottom) <= 1,
           QStringLiteral("\"Ваше имя\" ends on row %1, the name in the edit box on row %2")
               .arg(label.bottom)
               .arg(name.bottom));
}

TEST_P(TextFitTest, TheAboutWindowsTextsFitTheirLabelsAndTheWindow)
{
    TForm3 about;
    // The widths the form gives them; a label grows past its own where its text needs it.
    const std::pair<QLabel*, int> labels[] = {{about.Label1, 97}, {about.Label2, 140}, {about.Label3, 134}};
    for (const auto& [label, formWidth] : labels) {
        const int needed = label->sizeHint().width();
        if (needed > formWidth)
            std::printf("[   NOTE   ] label \"%s\" needs %d pixels, %d more than the form gives it\n",
                        qPrintable(label->text()), needed, needed - formWidth);
        Expect(needed <= label->width() && label->geometry().right() < about.width(),
               QStringLiteral("label \"%1\" needs %2 pixels, has %3")
                   .arg(label->text())
                   .arg(needed)
                   .arg(label->width()));
    }
    const int creditsHeight = about.Label4->heightForWidth(about.Label4->width());
    Expect(creditsHeight <= about.Label4->height(),
           QStringLiteral("the credits need %1 pixels of height, have %2")
               .arg(creditsHeight)
               .arg(about.Label4->height()));
}

INSTANTIATE_TEST_SUITE_P(Faces, TextFitTest, ::testing::Values(Face::Tahoma, Face::StandIn),
                         [](const auto& test) { return test.param == Face::Tahoma ? "Tahoma" : "StandIn"; });

}  // namespace
