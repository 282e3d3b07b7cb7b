// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>

#include "dialogs/map_check_window.h"
#include "editor/map_editor.h"
#include "engine/game_drive_state.h"
#include "engine/services.h"
#include "palette/tform2.h"
#include "render/editor_screen.h"
#include "shell_fixture.h"

namespace {

// F8 in the editor: the map check's window beside the editor, kept in step with the map.
class MapCheckItemTest : public ShellTest {
protected:
    void TearDown() override
    {
        form_.reset();
        ShellTest::TearDown();
    }

    QAction* Item(const char* name) { return Form().MenuItem(QString::fromLatin1(name)); }

    void ClickCell(int column, int row)
    {
        const PixelPos corner = EditorCellToPixel(column, row);
        const int x = static_cast<int>(corner.x) + 16;
        const int y = static_cast<int>(corner.y) + 16;
        Form().FormMouseDown(TForm1::Button::Left, x, y);
        Form().FormMouseUp(TForm1::Button::Left, x, y);
    }

    MapCheckWindow* Window() { return Form().CheckWindow(); }

    static bool WaitUntil(const std::function<bool()>& done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    }
};

TEST_F(MapCheckItemTest, TheItemFollowsTestPlayWithF8)
{
    QMenu* editorMenu = Item("nEditor")->menu();
    ASSERT_NE(editorMenu, nullptr);
    const QList<QAction*> items = editorMenu->actions();
    const qsizetype at = items.indexOf(Item("nCheckMap"));
    ASSERT_GT(at, 0);
    EXPECT_EQ(items[at - 1]->objectName(), QStringLiteral("nTestPlay"));
    EXPECT_TRUE(items[at + 1]->isSeparator());
    EXPECT_EQ(Item("nCheckMap")->text(), QStringLiteral("Оценить карту"));
    EXPECT_EQ(Item("nCheckMap")->shortcut(), QKeySequence(Qt::Key_F8));
    EXPECT_FALSE(Item("nCheckMap")->isEnabled());
}

// The editor's map is checked as it stands, an edit starts the check over, and the bot's plays, made
// on their own thread, leave the program's play as it was.
TEST_F(MapCheckItemTest, TheCheckFollowsTheEditorsMap)
{
    Click(1);
    ClickCell(1, 1);
    ClickCell(2, 1);
    Game.Score = 1234;
    Game.Paused = true;
    Item("nCheckMap")->trigger();
    MapCheckWindow* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Counts->text(), QStringLiteral("Всего: 2, цветов: 1\nКрасный: 2"));
    EXPECT_TRUE(window->Running());

    ClickCell(3, 1);
    EXPECT_EQ(window->Counts->text(), QStringLiteral("Всего: 3, цветов: 1\nКрасный: 3"));
    EXPECT_EQ(window->Figures().plays, 0);
    ASSERT_TRUE(WaitUntil([&] { return !window->Running(); }));
    EXPECT_EQ(window->Figures().plays, 100);
    EXPECT_EQ(Game.Score, 1234);
    EXPECT_TRUE(Game.Paused);
}

// The check stops when the editor is left, waits out a test play and comes back with the editor.
TEST_F(MapCheckItemTest, TheCheckStopsWithTheEditor)
{
    Click(1);
    ClickCell(1, 1);
    Item("nCheckMap")->trigger();
    MapCheckWindow* window = Window();
    ASSERT_NE(window, nullptr);

    Item("nTestPlay")->trigger();
    ASSERT_TRUE(Form().Flags().TestPlay);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->Running());
    Form().FormKeyDown(TForm1::VkEscape);
    Click(2);  // the pause menu's "Редактор карт"
    ASSERT_TRUE(Form().Flags().EditorMode);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->Running());

    Item("N24")->trigger();
    EXPECT_FALSE(Form().Flags().EditorMode);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->Running());
    // Entered again, the editor starts without it.
    Click(1);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace

namespace {

// The check's window opens beside the main window and the palette, never over them, and whole on the
// screen: right of the palette where there is room, under it on a narrow screen.
TEST_F(MapCheckItemTest, TheWindowOpensBesideTheEditorsWindows)
{
    struct Case {
        QSize screen;
    } cases[] = {{{1280, 1024}}, {{800, 1024}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width());
        form_.reset();
        desktop_.screen = c.screen;
        desktop_.workAreaHeight = c.screen.height();
        Form().show();
        Click(1);
        ASSERT_TRUE(Form().Flags().EditorMode);
        ClickCell(5, 5);
        Item("nCheckMap")->trigger();
        ASSERT_NE(Window(), nullptr);
        const QRect check = Window()->frameGeometry();
        EXPECT_TRUE(QRect(QPoint(0, 0), c.screen).contains(check)) << check.left() << "," << check.top();
        EXPECT_FALSE(check.intersects(Form().frameGeometry()));
        EXPECT_FALSE(check.intersects(Form().Form2->frameGeometry()));
        Window()->StopRun();
    }
}

}  // namespace
