// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "shell_fixture.h"

#include <QMenuBar>
#include <QTest>

#include "dialogs/about.h"
#include "palette/tform2.h"
#include "platform/window_place.h"

namespace {

TEST(CommandLineTest, SwitchesMatchOnlyWholeArgumentsInTheirCase)
{
    // The command line as the program gets it, written as plain literals.
    struct Arguments : QStringList {
        Arguments(std::initializer_list<const char*> list)
        {
            for (const char* a : list)
                append(QString::fromLatin1(a));
        }
    };
    struct Case {
        Arguments arguments;
        bool fullScreen;
        bool aimGuide;
    } cases[] = {
        {{}, false, false},
        {{"-f"}, true, false},
        {{"/F", "-f"}, true, false},
        {{"-F", "-F"}, true, false},
        {{"/f"}, true, false},
        {{"-fx"}, false, false},
        {{"--f"}, false, false},
        {{"f"}, false, false},
        {{"-Qorvindel"}, false, true},
        {{"-qorvindel"}, false, false},
        {{"-Qorvindel2"}, false, false},
        {{"map.tsl", "-Qorvindel", "/F"}, true, true},
    };
    for (const Case& c : cases) {
        WindowState state;
        ParseCommandLine(c.arguments, state);
        EXPECT_EQ(state.FullScreen, c.fullScreen) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(state.AimGuideSwitch, c.aimGuide) << c.arguments.join(QLatin1Char(' ')).toStdString();
    }
}

class WindowTest : public ShellTest {};

TEST_F(WindowTest, WindowedClientAreaIsTheWholePicture)
{
    Form();
    EXPECT_EQ(Form().centralWidget()->size(), QSize(330, 630));
    EXPECT_EQ(Form().PictureCorner(), QPoint(0, 0));
    EXPECT_EQ(Form().pos(), QPoint(0, 0));
}

// Full screen shows the whole picture, centred on black, at the largest whole multiple that fits, or
// smoothly shrunk on a screen lower than the picture; the mouse finds the menu in picture coordinates.
TEST_F(WindowTest, FullScreenShowsTheWholePictureCentred)
{
    struct Case {
        QSize screen;
        QPoint corner;
        QSize size;
        int multiple;  // 0: a smooth scale
    } cases[] = {
        {{1024, 768}, {347, 69}, {330, 630}, 1},  {{800, 600}, {243, 0}, {314, 600}, 0},
        {{1024, 600}, {355, 0}, {314, 600}, 0},   {{640, 512}, {186, 0}, {268, 512}, 0},
        {{1280, 1260}, {310, 0}, {660, 1260}, 2}, {{3840, 2160}, {1425, 135}, {990, 1890}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height());
        form_.reset();
        Shell.FullScreen = true;
        desktop_.screen = c.screen;
        desktop_.workAreaHeight = c.screen.height();
        Form();
        EXPECT_TRUE(Form().windowState().testFlag(Qt::WindowFullScreen));
        EXPECT_EQ(Form().centralWidget()->size(), c.screen);
        EXPECT_EQ(Form().PictureCorner(), c.corner);
        EXPECT_EQ(Form().Fit().size, c.size);
        EXPECT_EQ(Form().Fit().multiple, c.multiple);
        // Once started, the border around the picture is plain black: the start text is gone.
        Form().Timer1Timer();
        const QImage shown = Form().centralWidget()->grab().toImage();
        if (c.corner.x() > 0) {
            EXPECT_EQ(shown.pixel(c.corner.x() / 2, c.screen.height() / 2) & 0xffffff, 0u);
        }
        EXPECT_EQ(shown.pixel(0, 0) & 0xffffff, 0u);
        // The picture's bottom, where the menu's last line is written, is on the screen.
        const int bottom = c.corner.y() + c.size.height() - 1;
        ASSERT_LT(bottom, c.screen.height());
        bool drawn = false;
        for (int y = bottom - c.size.height() / 15; y <= bottom; ++y)
            for (int x = c.corner.x(); x < c.corner.x() + c.size.width(); ++x)
                drawn = drawn || (shown.pixel(x, y) & 0xffffff) != 0;
        EXPECT_TRUE(drawn);
        // The menu is hit-tested in picture coordinates: "Новая игра" lies at (100, 120) of the picture.
        const double scale = double(c.size.height()) / 630;
        const QPoint client = c.corner + QPoint(int(100 * scale + scale / 2), int(120 * scale + scale / 2));
        const QPoint origin = Form().centralWidget()->mapToGlobal(QPoint(0, 0));
        Form().active = false;
        desktop_.cursor = origin + client;
        Form().Timer2Timer();
        EXPECT_EQ(Form().HoverItem(), 0);
        // And a click there runs it.
        Form().FormMouseDown(TForm1::Button::Left, client.x(), client.y());
        Form().FormMouseUp(TForm1::Button::Left, client.x(), client.y());
        EXPECT_FALSE(Form().Flags().MainMenuShown);
        EXPECT_TRUE(Form().Flags().GameTypeMenuShown);
    }
}

TEST_F(WindowTest, AWindowLowerThanTheWorkAreaIsMovedUp)
{
    desktop_.workAreaHeight = 500;
    Form();
    const QRect outer = Form().frameGeometry();
    EXPECT_EQ(outer.top() + outer.height(), 500);
}

// On a low screen the window keeps its top on the screen and shows the whole picture, shrunk with its
// aspect kept, in the menus, in a play and in the editor with its menu bar; the palette stays whole
// beside it, and the mouse reaches the picture's elements and cells where they are shown.
TEST_F(WindowTest, ALowScreenShrinksThePictureAndKeepsTheWindowsOnIt)
{
    desktop_.screen = QSize(1024, 600);
    desktop_.workAreaTop = 24;  // a panel on top
    desktop_.workAreaHeight = 600;
    Form().show();
    // The frame's edges come with the show; the next cursor poll fits the window to them.
    Form().Timer2Timer();
    const QRect area(0, 24, 1024, 576);
    const auto whole = [&](const QWidget& w) {
        EXPECT_TRUE(area.contains(w.frameGeometry()))
            << w.windowTitle().toStdString() << ": " << w.frameGeometry().top() << " "
            << w.frameGeometry().bottom();
    };
    whole(Form());
    EXPECT_EQ(Form().Fit().size.height(), Form().centralWidget()->height());
    EXPECT_LT(Form().Fit().size.height(), 630);
    EXPECT_EQ(Form().Fit().multiple, 0);
    // A click on the shrunk "Редактор карт" enters the editor.
    const auto at = [&](int x, int y) {
        const double scale = Form().Fit().scale;
        return Form().PictureCorner() + QPoint(int(x * scale + scale / 2), int(y * scale + scale / 2));
    };
    const QPoint editor = at(100, 184);
    desktop_.cursor = Form().centralWidget()->mapToGlobal(editor);
    Form().Timer2Timer();
    Form().FormMouseDown(TForm1::Button::Left, editor.x(), editor.y());
    Form().FormMouseUp(TForm1::Button::Left, editor.x(), editor.y());
    ASSERT_TRUE(Form().Flags().EditorMode);
    whole(Form());
    whole(*Form().Form2);
    EXPECT_FALSE(Form().Form2->frameGeometry().intersects(Form().frameGeometry()));
    EXPECT_TRUE(Form().MainMenu1->isVisible());
    EXPECT_GE(Form().MainMenu1->mapToGlobal(QPoint(0, 0)).y(), area.top());
    // The cell under a shrunk click is the one painted.
    const QPoint cell = at(21, 53);
    Form().FormMouseDown(TForm1::Button::Left, cell.x(), cell.y());
    Form().FormMouseUp(TForm1::Button::Left, cell.x(), cell.y());
    EXPECT_EQ(Editor.EditorBallCount, 1);
    EXPECT_TRUE(Editor.EditorField[1][1].Present);
    Form().N24Click();
    Click(0);
    Click(0);
    ASSERT_TRUE(Form().PlayInFront());
    whole(Form());
}

// The pictures are built at the first show, also when the desktop never gives the window the focus.
TEST_F(WindowTest, TheStartNeedsNoActivation)
{
    // The window never hears of an activation.
    struct NoActivation : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            return event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowActivate;
        }
    } noActivation;
    auto form = std::make_unique<TestForm>(*app_);
    form->active = false;
    form->installEventFilter(&noActivation);
    form->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->Flags().Starting; }, 20000));
    // Once, and the menu is in front.
    EXPECT_EQ(form->ScreenInFront(), TForm1::Screen::Menu);
    form.reset();
}

}  // namespace

namespace {

// The windows of the menus open centred over the main window, whole on the screen's work area.
TEST_F(WindowTest, TheMenusWindowsOpenOverTheMainWindow)
{
    struct Case {
        QPoint mainAt;
        QPoint aboutAt;  // the about window's 363 x 186
    } cases[] = {
        {{300, 60}, {283, 282}},  // centred, the middles rounded down
        {{0, 0}, {0, 222}},       // kept on the screen at the left edge
        {{900, 0}, {661, 222}},   // and at the right edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mainAt.x());
        Form().move(c.mainAt);
        TForm3 about(&Form());
        PlaceOver(desktop_, about, Form());
        EXPECT_EQ(about.pos(), c.aboutAt);
        EXPECT_EQ(about.parentWidget(), &Form());
    }
}

}  // namespace
