// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <QBackingStore>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QTest>

#include <functional>

#include "tools/art/art.h"
#include "tools/art/assets.h"
#include "editor/map_editor.h"
#include "render/editor_screen.h"
#include "shell_fixture.h"

namespace {

// Counts the repaints of the window's picture.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// The window repaints only what changed; whatever it shows must still be, at every moment, what a
// full copy of the screen in front would show. The window is shown, so that its real paint path
// fills its real backing store, and that picture is compared after every step.
class WindowPictureTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        QFile sheet(folder_.path() + QStringLiteral("/new.bmp"));
        ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
        sheet.write(EncodeBmp24(DrawSpriteSheet()));
        sheet.close();
        Form().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
        Form().centralWidget()->installEventFilter(&counter_);
        Form().FormActivate();
    }

    void TearDown() override
    {
        form_.reset();
        ShellTest::TearDown();
    }

    // What the window's backing store holds where the picture lies, after the paints the event loop
    // has been asked for, or as it is.
    QImage WindowPicture(bool paintFirst = true)
    {
        if (paintFirst)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        auto* store = dynamic_cast<QImage*>(Form().backingStore()->paintDevice());
        if (!store)
            return {};
        const QWidget* canvas = Form().centralWidget();
        return store->copy(QRect(canvas->mapTo(&Form(), QPoint(0, 0)), canvas->size()));
    }

    const Bitmap& ScreenInFront() const
    {
        switch (form_->ScreenInFront()) {
        case TForm1::Screen::Menu:
            return Menu.MenuBitmap;
        case TForm1::Screen::Editor:
            return EditorScreen.EditorBitmap;
        default:
            return Graphics.PlayBuffer;
        }
    }

    // The first point where the window differs from a full copy of the screen in front.
    void ExpectWindowShowsTheScreen(const std::string& step, bool paintFirst = true)
    {
        const QImage window = WindowPicture(paintFirst);
        ASSERT_FALSE(window.isNull()) << "no raster backing store";
        // The screen's own bitmap is what a full copy would show.
        const Bitmap& screen = ScreenInFront();
        ASSERT_EQ(screen.Width(), 330);
        ASSERT_EQ(screen.Height(), 630);
        ++checked_;
        for (int y = 0; y < 630; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(window.constScanLine(y));
            const std::uint32_t* full = screen.ScanLine(y);
            for (int x = 0; x < 330; ++x)
                if (((line[x] ^ full[x]) & 0xffffffu) != 0) {
                    ADD_FAILURE() << step << ": the window differs at " << x << "," << y;
                    return;
                }
        }
    }

    // The cursor at a point of the picture, seen by the next cursor poll.
    void CursorAt(int x, int y)
    {
        desktop_.cursor = Form().centralWidget()->mapToGlobal(QPoint(x, y));
        Form().Timer2Timer();
    }

    PaintCounter counter_;
    int checked_ = 0;
};

TEST_F(WindowPictureTest, MenuHoversPressesAndRestAreShownExactlyAndRestRepaintsNothing)
{
    ExpectWindowShowsTheScreen("start");
    const int points[][2] = {{165, 137}, {165, 191}, {20, 20},  {165, 245},
                             {165, 300}, {165, 137}, {330, 630}};
    for (const auto& p : points) {
        CursorAt(p[0], p[1]);
        ExpectWindowShowsTheScreen("hover at " + std::to_string(p[0]) + "," + std::to_string(p[1]));
    }
    CursorAt(165, 191);
    Form().FormMouseDown(TForm1::Button::Left, 165, 191);
    ExpectWindowShowsTheScreen("pressed");
    // The release comes to another window: a modal one took the mouse.
    QEvent blocked(QEvent::WindowBlocked);
    QCoreApplication::sendEvent(&Form(), &blocked);
    Form().Timer2Timer();
    ExpectWindowShowsTheScreen("released elsewhere");

    // The cursor resting over the menu changes nothing, and nothing is repainted.
    WindowPicture();
    const int paints = counter_.paints;
    for (int i = 0; i < 10; ++i)
        Form().Timer2Timer();
    WindowPicture();
    EXPECT_EQ(counter_.paints, paints);
}

TEST_F(WindowPictureTest, APlayWithShotsTurnsBurstsAndFallsIsShownExactlyTickByTick)
{
    Click(0);
    Click(0);
    ASSERT_TRUE(Form().PlayInFront());
    ExpectWindowShowsTheScreen("play started");
    for (int tick = 0; tick < 600 && !Game.GameFinished; ++tick) {
        if (tick % 45 == 0)
            Form().FormKeyDown(tick % 90 == 0 ? TForm1::VkLeft : TForm1::VkRight);
        if (tick % 45 == 5)
            Form().FormKeyDown(TForm1::VkUp);
        Form().Timer1Timer();
        ExpectWindowShowsTheScreen("tick " + std::to_string(tick));
        if (HasFailure())
            return;
    }
    Form().FormKeyDown(TForm1::VkEscape);
    ExpectWindowShowsTheScreen("paused");
    Form().FormKeyDown(TForm1::VkP);
    ExpectWindowShowsTheScreen("resumed");
    EXPECT_GT(checked_, 100);
}

// A frame of a play goes to the window as it is composed, before the step that made it returns, and
// without a paint event: it is written into the backing store and flushed, so nothing is left for the
// event loop to paint later. A key that turns the gun and every tick of a flight are checked.
TEST_F(WindowPictureTest, EachFrameOfAPlayIsInTheWindowBeforeItsStepReturnsWithoutAPaint)
{
    Click(0);
    Click(0);
    ASSERT_TRUE(Form().PlayInFront());
    WindowPicture();
    const auto shownAtOnce = [&](const std::string& name, const std::function<void()>& step) {
        const int before = counter_.paints;
        step();
        EXPECT_EQ(counter_.paints, before) << name << ": the frame went through a paint event";
        ExpectWindowShowsTheScreen(name, false);
        WindowPicture();
        EXPECT_EQ(counter_.paints, before) << name << ": a paint was left to the event loop";
    };
    const struct {
        const char* name;
        int key;
    } turns[] = {{"left", TForm1::VkLeft}, {"left again", TForm1::VkLeft}, {"right", TForm1::VkRight}};
    for (const auto& turn : turns)
        shownAtOnce(turn.name, [&] { Form().FormKeyDown(turn.key); });
    shownAtOnce("the shot", [&] { Form().FormKeyDown(TForm1::VkUp); });
    int ticks = 0;
    for (; ticks < 300 && (Game.ShotFlying() || !Game.FallingBalls.empty()); ++ticks)
        shownAtOnce("tick " + std::to_string(ticks), [&] { Form().Timer1Timer(); });
    EXPECT_GT(ticks, 5);
}

TEST_F(WindowPictureTest, AnEditorStrokeIsShownExactlyPollByPollAndRestRepaintsNothing)
{
    Click(1);
    ASSERT_TRUE(Form().Flags().EditorMode);
    ExpectWindowShowsTheScreen("editor entered");
    Form().FormMouseDown(TForm1::Button::Left, 21, 53);
    ExpectWindowShowsTheScreen("pressed");
    for (int x = 21; x <= 309; x += 16) {
        CursorAt(x, 53 + (x / 32) % 3 * 28);
        ExpectWindowShowsTheScreen("stroke at " + std::to_string(x));
    }
    Form().FormMouseUp(TForm1::Button::Left, 309, 53);
    ExpectWindowShowsTheScreen("released");
    EXPECT_GT(Editor.EditorBallCount, 5);
    Form().UndoClick();
    Form().FormMouseUp(TForm1::Button::Left, 309, 53);
    ExpectWindowShowsTheScreen("undone");

    WindowPicture();
    const int paints = counter_.paints;
    for (int i = 0; i < 10; ++i)
        CursorAt(200, 400);
    WindowPicture();
    EXPECT_EQ(counter_.paints, paints);
}

}  // namespace
