// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// Every text the game places in its picture or on its panel fits its place with the font it is drawn in,
// in each language the game speaks. The same checks run with Debian's Tahoma loaded, where a text that
// does not fit fails, and with the stand-in face that serves without it, where such a text is only noted.
#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <tuple>
#include <vector>

#include "tools/art/art.h"
#include "dialogs/about.h"
#include "dialogs/map_check_window.h"
#include "engine/play.h"
#include "language/language.h"
#include "menu/menu.h"
#include "platform/data_files.h"
#include "platform/fonts.h"
#include "render/play_graphics_state.h"
#include "render/screen_play_view.h"
#include "support/fake_prompts.h"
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

// Runs with the face and the language of its parameter in use, and leaves Tahoma and the texts as
// written in use after it as the test program's start put them.
class TextFitTest : public ::testing::TestWithParam<std::tuple<Face, Language>>, protected QuietPlayScreen {
protected:
    Face GetFace() const { return std::get<0>(GetParam()); }

    void SetUp() override
    {
        texts_ = std::make_unique<LanguageTexts>(std::get<1>(GetParam()));
        if (GetFace() == Face::StandIn) {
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
        if (GetFace() == Face::StandIn)
            UseGameFonts();
        texts_.reset();
    }

    FakePrompts prompts_;
    DataFolders folders_ = DataFolders::OfProgram();
    MenuState Menu{prompts_, folders_};

    // A text outside its place fails with Tahoma; with the stand-in it is noted and the test goes on.
    void Expect(bool fits, const QString& what)
    {
        if (fits)
            return;
        if (GetFace() == Face::Tahoma) {
            ADD_FAILURE() << qPrintable(what);
        } else {
            std::printf("[   NOTE   ] stand-in face %s: %s\n",
                        qPrintable(QFontInfo(QFont(QStringLiteral("Tahoma"))).family()), qPrintable(what));
            RecordProperty("overflow", what.toStdString());
        }
    }

private:
    std::unique_ptr<LanguageTexts> texts_;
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
            const QString text = QCoreApplication::translate("ScreenFlow", caption);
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
        Menu.MenuAdd(QCoreApplication::translate("ScreenFlow", caption));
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
    HighScoreState scores(prompts_);
    ScorePanel panel(scores);
    panel.ShowResult(12345);
    // The label's own words in the edit box: the same letters end on the same row only when the two lines
    // share their baseline, whatever letters reach below it in a language ("Player").
    panel.Edit1->setText(panel.Label3->text());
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

// The map check's window stands beside the palette: its section titles and its button keep it as wide
// as its texts' column, and the button shows its whole caption.
TEST_P(TextFitTest, TheMapCheckWindowsTitlesAndButtonKeepItsWidth)
{
    auto noBot = [](const BallGrid&, unsigned) { return levelbot::PlayResult{}; };
    MapCheckWindow window(nullptr, noBot, DifficultyWorker::Mode::Timer);
    // An empty map: its warning is the longest single line, and no bot runs.
    window.Check(BallGrid{});
    window.adjustSize();
    const int column = window.Counts->width();
    for (QGroupBox* box : window.findChildren<QGroupBox*>()) {
        const int needed = box->fontMetrics().horizontalAdvance(box->title()) + 20;
        Expect(needed <= column,
               QStringLiteral("section title \"%1\" needs %2 pixels, the texts have %3")
                   .arg(box->title())
                   .arg(needed)
                   .arg(column));
    }
    Expect(window.StopButton->sizeHint().width() <= window.StopButton->width(),
           QStringLiteral("button \"%1\" needs %2 pixels, has %3")
               .arg(window.StopButton->text())
               .arg(window.StopButton->sizeHint().width())
               .arg(window.StopButton->width()));
    Expect(window.width() <= column + 60,
           QStringLiteral("the window is %1 pixels wide for a column of %2").arg(window.width()).arg(column));
    window.hide();
}

INSTANTIATE_TEST_SUITE_P(FacesAndLanguages, TextFitTest,
                         ::testing::Combine(::testing::Values(Face::Tahoma, Face::StandIn),
                                            ::testing::Values(Language::Russian, Language::English)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param) == Face::Tahoma ? "Tahoma"
                                                                                        : "StandIn") +
                                 (std::get<1>(test.param) == Language::English ? "English" : "Russian");
                         });

}  // namespace
