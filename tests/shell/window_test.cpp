// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "shell_fixture.h"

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

TEST_F(ShellTest, WindowedClientAreaIsTheWholePicture)
{
    Form();
    EXPECT_EQ(Form().centralWidget()->size(), QSize(330, 630));
    EXPECT_EQ(Form().PictureCorner(), QPoint(0, 0));
    EXPECT_EQ(Form().pos(), QPoint(0, 0));
}

TEST_F(ShellTest, FullScreenCentresThePicture)
{
    struct Case {
        QSize screen;
        QPoint corner;
    } cases[] = {{{1024, 768}, {347, 69}}, {{800, 600}, {235, -15}}};
    for (const Case& c : cases) {
        form_.reset();
        Shell.FullScreen = true;
        desktop_.screen = c.screen;
        Form();
        EXPECT_EQ(Form().centralWidget()->size(), c.screen);
        EXPECT_EQ(Form().PictureCorner(), c.corner);
        // Once started, the border around the picture is plain black: the start text is gone.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 100; ++x)
                ASSERT_EQ(Form().Frame().Pixel(x, y), 0u) << x << "," << y;
        // The menu is hit-tested in picture coordinates.
        const QPoint origin = Form().mapToGlobal(QPoint(0, 0));
        Form().active = false;
        desktop_.cursor = origin + c.corner + QPoint(100, 120);
        Form().Timer2Timer();
        EXPECT_EQ(Shell.HoverItem, 0);
    }
}

TEST_F(ShellTest, AWindowLowerThanTheWorkAreaIsMovedUp)
{
    desktop_.workAreaHeight = 500;
    Form();
    const QRect outer = Form().frameGeometry();
    EXPECT_EQ(outer.top() + outer.height(), 500);
}

}  // namespace
