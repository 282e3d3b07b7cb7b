// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

#include "editor/map_editor.h"
#include "engine/game_drive_state.h"
#include "palette/tform2.h"
#include "render/editor_screen.h"
#include "platform/sheet_layout.h"
#include "scores/score_panel.h"
#include "shell_fixture.h"

namespace {

const QString NotSaved = QStringLiteral("Файл не сохранён. Хотите ли вы сохранить его?");
const QString Plain = QStringLiteral("Редактор карт [*noname*]");

// F9 in the editor: the map on screen is played, and the editor comes back as it was left.
class TestPlayTest : public ShellTest {
protected:
    void TearDown() override
    {
        form_.reset();
        ShellTest::TearDown();
    }

    QAction* Item(const char* name) { return Form().MenuItem(QString::fromLatin1(name)); }
    void Trigger(const char* name)
    {
        QAction* item = Item(name);
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
    }

    // A press and release at the centre of a cell of the editor screen.
    void ClickCell(int column, int row, TForm1::Button button = TForm1::Button::Left)
    {
        const PixelPos corner = EditorCellToPixel(column, row);
        const int x = static_cast<int>(corner.x) + 16;
        const int y = static_cast<int>(corner.y) + 16;
        ASSERT_EQ(EditorPixelToCell(x, y).column, column);
        ASSERT_EQ(EditorPixelToCell(x, y).row, row);
        Form().FormMouseDown(button, x, y);
        Form().FormMouseUp(button, x, y);
    }

    // The editor from the main menu, a full top row of yellow painted in three steps (a line, an
    // erased ball, the ball again), then green and the line tool with a line's start pending.
    void PaintUnsavedMap()
    {
        Click(1);
        ASSERT_TRUE(Form().Flags().EditorMode);
        Trigger("nYellow");
        Trigger("nLine");
        ClickCell(1, 1);
        ClickCell(FieldColumns, 1);
        Trigger("nBrush");
        ClickCell(FieldColumns, 1, TForm1::Button::Right);
        ClickCell(FieldColumns, 1);
        Trigger("nGreen");
        Trigger("nLine");
        ClickCell(3, 5);
        ASSERT_EQ(Editor.History.UndoSteps(), 3u);
        ASSERT_TRUE(Editor.LinePending);
        ASSERT_FALSE(Editor.EditorSaved);
    }

    // Runs the game loop until the play is decided and the editor is back, as the window's timer would.
    void RunUntilEditor()
    {
        for (int tick = 0; tick < 5000 && !Form().Flags().EditorMode; ++tick)
            Form().Timer1Timer();
        ASSERT_TRUE(Form().Flags().EditorMode);
    }

    bool SameGrid(const BallGrid& a, const BallGrid& b) const
    {
        for (int c = 1; c <= FieldColumns; ++c)
            for (int r = 1; r <= FieldRows; ++r)
                if (a[c][r].Present != b[c][r].Present || a[c][r].Linked != b[c][r].Linked ||
                    (a[c][r].Present && a[c][r].Color != b[c][r].Color))
                    return false;
        return true;
    }

    // The band below the editor's map as the window shows it holds no text.
    bool BandIsWhite()
    {
        const QImage& frame = Form().Frame().Image();
        for (int y = NoteBandTop; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                if ((frame.pixel(x, y) & 0xffffff) != White)
                    return false;
        return true;
    }

    bool HighScoreFileWritten() const { return QFile::exists(folder_.path() + QStringLiteral("/game.hs")); }
};

TEST_F(TestPlayTest, TheItemFollowsRedoWithF9)
{
    QMenu* editorMenu = Item("nEditor")->menu();
    ASSERT_NE(editorMenu, nullptr);
    const QList<QAction*> items = editorMenu->actions();
    const qsizetype at = items.indexOf(Item("nTestPlay"));
    ASSERT_GT(at, 0);
    EXPECT_EQ(items[at - 1]->objectName(), QStringLiteral("nRedo"));
    EXPECT_EQ(Item("nTestPlay")->text(), QStringLiteral("Проверить карту"));
    EXPECT_EQ(Item("nTestPlay")->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_FALSE(Item("nTestPlay")->isEnabled());  // outside the editor
}

// How a test play ends: decided either way, or left through the pause menu's "Редактор карт".
enum class Ending { Won, Lost, PauseMenu };

class TestPlayEnding : public TestPlayTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(TestPlayEnding, TheEditorComesBackAsItWasLeft)
{
    PaintUnsavedMap();
    Form().show();
    const BallGrid grid = Editor.EditorField;
    const int lineColumn = Editor.LineStartCol;
    const int lineRow = Editor.LineStartRow;
    const QImage picture = Form().Frame().Image().copy();
    ASSERT_EQ(Form().windowTitle(), Plain);

    Trigger("nTestPlay");
    EXPECT_TRUE(Form().Flags().TestPlay);
    EXPECT_FALSE(Form().Flags().EditorMode);
    EXPECT_TRUE(Form().PlayInFront());
    EXPECT_TRUE(Form().Timer1.isActive());
    EXPECT_FALSE(Form().MainMenu1->isVisible());
    EXPECT_FALSE(Form().Form2->isVisible());
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Проверка карты [*noname*]"));
    // The play holds the painted row, yellow only, and the gun is loaded with yellow.
    for (int c = 1; c <= FieldColumns; ++c)
        EXPECT_TRUE(Game.Field[c][1].Present && Game.Field[c][1].Color == 3) << c;
    EXPECT_EQ(Game.LoadedColor, 3);

    QString outcome;
    switch (GetParam()) {
    case Ending::Won:
        // Straight up into the row: it bursts whole.
        Form().FormKeyDown(TForm1::VkUp);
        RunUntilEditor();
        EXPECT_TRUE(Game.GameWon);
        EXPECT_EQ(Game.ShotsFired, 1);
        EXPECT_GT(Game.Score, 0);
        outcome = QStringLiteral("Проверка карты: победа\nвыстрелы: 1, очки: %1").arg(Game.Score);
        break;
    case Ending::Lost:
        Form().FormKeyDown(TForm1::VkLeft);
        Form().FormKeyDown(TForm1::VkUp);
        Game.GameWon = false;
        Game.GameFinishing = true;
        Game.GameFinished = true;
        RunUntilEditor();
        outcome = QStringLiteral("Проверка карты: поражение\nвыстрелы: 1, очки: %1").arg(Game.Score);
        EXPECT_EQ(Messages(QStringLiteral("Вы проиграли!!!")), 0);
        break;
    case Ending::PauseMenu:
        Form().FormKeyDown(TForm1::VkEscape);
        ASSERT_EQ(Form().ScreenInFront(), TForm1::Screen::Menu);
        Click(2);  // "Редактор карт"
        break;
    }

    EXPECT_FALSE(Form().Flags().TestPlay);
    EXPECT_EQ(Form().ScreenInFront(), TForm1::Screen::Editor);
    EXPECT_TRUE(Form().MainMenu1->isVisible());
    EXPECT_TRUE(Form().Form2->isVisible());
    EXPECT_FALSE(Form().Panel1->isVisibleTo(&Form()));
    EXPECT_TRUE(SameGrid(Editor.EditorField, grid));
    EXPECT_EQ(Editor.EditorTool, PaintTool::Line);
    EXPECT_TRUE(Item("nLine")->isChecked());
    EXPECT_EQ(ColorIndex(Editor.EditorColor), 2);
    EXPECT_TRUE(Item("nGreen")->isChecked());
    EXPECT_TRUE(Editor.LinePending);
    EXPECT_EQ(Editor.LineStartCol, lineColumn);
    EXPECT_EQ(Editor.LineStartRow, lineRow);
    EXPECT_FALSE(Editor.EditorSaved);
    EXPECT_EQ(Form().MapFileName(), NoMapName);
    // The caption stays the editor's own; the outcome is written whole in the band below the map, and
    // the map's picture above it is the very same.
    EXPECT_EQ(Form().windowTitle(), Plain);
    EXPECT_EQ(EditorScreen.Note, outcome);
    EXPECT_EQ(Form().Frame().Image().copy(0, 0, ScreenWidth, NoteBandTop),
              picture.copy(0, 0, ScreenWidth, NoteBandTop));
    EXPECT_EQ(BandIsWhite(), outcome.isEmpty());
    EXPECT_FALSE(HighScoreFileWritten());

    // The history is whole: three undos empty the field, and the first edit takes the outcome down.
    for (int i = 0; i < 3; ++i)
        Trigger("nUndo");
    EXPECT_FALSE(Item("nUndo")->isEnabled());
    EXPECT_EQ(Editor.EditorBallCount, 0);
    for (int c = 1; c <= FieldColumns; ++c)
        EXPECT_FALSE(Editor.EditorField[c][1].Present) << c;
    EXPECT_EQ(Form().windowTitle(), Plain);
    EXPECT_TRUE(EditorScreen.Note.isEmpty());
    EXPECT_TRUE(BandIsWhite());
}

INSTANTIATE_TEST_SUITE_P(Endings, TestPlayEnding,
                         ::testing::Values(Ending::Won, Ending::Lost, Ending::PauseMenu),
                         [](const ::testing::TestParamInfo<Ending>& test) {
                             switch (test.param) {
                             case Ending::Won:
                                 return "Won";
                             case Ending::Lost:
                                 return "Lost";
                             case Ending::PauseMenu:
                                 break;
                             }
                             return "PauseMenu";
                         });

TEST_F(TestPlayTest, AnEmptyMapIsRefusedAndTheEditorStays)
{
    Click(1);
    Trigger("nTestPlay");
    EXPECT_EQ(Messages(QStringLiteral("В карте нет ни одного шарика, играть на ней нельзя.")), 1);
    EXPECT_FALSE(Form().Flags().TestPlay);
    EXPECT_EQ(Form().ScreenInFront(), TForm1::Screen::Editor);
    EXPECT_TRUE(Form().Form2->isVisible());
    EXPECT_EQ(Form().windowTitle(), Plain);
}

// Esc twice during a test play closes as from the editor: the map's question first, with Cancel.
TEST_F(TestPlayTest, ClosingDuringATestPlayAsksAboutTheMapFirst)
{
    PaintUnsavedMap();
    Form().show();
    Trigger("nTestPlay");
    Form().FormKeyDown(TForm1::VkEscape);
    prompts_.answers = {Prompts::Answer::Cancel};
    Form().FormKeyDown(TForm1::VkEscape);
    EXPECT_EQ(Messages(NotSaved), 1);
    EXPECT_EQ(prompts_.shown.back().buttons, Prompts::Buttons::YesNoCancel);
    EXPECT_TRUE(Form().isVisible());
    // "Выход" of the pause menu.
    prompts_.answers = {Prompts::Answer::No};
    Click(6);
    EXPECT_EQ(Messages(NotSaved), 2);
    EXPECT_FALSE(Form().isVisible());
}

TEST_F(TestPlayTest, ASavedMapClosesWithoutAQuestion)
{
    PaintUnsavedMap();
    Editor.EditorSaved = true;
    Form().show();
    Trigger("nTestPlay");
    ASSERT_TRUE(Form().Flags().TestPlay);
    Form().close();
    EXPECT_EQ(Messages(NotSaved), 0);
    EXPECT_FALSE(Form().isVisible());
}

// A new play chosen from the pause menu leaves the editor for good: the map is offered for saving once,
// and the next entry is a fresh editor.
TEST_F(TestPlayTest, AnotherPlayLeavesTheEditorBehind)
{
    PaintUnsavedMap();
    Trigger("nTestPlay");
    Form().FormKeyDown(TForm1::VkEscape);
    Click(1);  // "Новая игра"
    EXPECT_EQ(Messages(NotSaved), 0);
    Click(0);  // "Случайная карта"
    EXPECT_EQ(Messages(NotSaved), 1);
    EXPECT_FALSE(Form().Flags().TestPlay);
    EXPECT_TRUE(Form().PlayInFront());
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Orvanta"));
}

// Left to the main menu through "Новая игра" and "Вернуться", the editor still waits and comes back.
TEST_F(TestPlayTest, TheMainMenuStillLeadsBackToTheWaitingEditor)
{
    PaintUnsavedMap();
    const BallGrid grid = Editor.EditorField;
    Trigger("nTestPlay");
    Form().FormKeyDown(TForm1::VkEscape);
    Click(1);  // "Новая игра"
    Click(3);  // "Вернуться"
    ASSERT_TRUE(Form().Flags().MainMenuShown);
    Click(1);  // "Редактор карт"
    EXPECT_TRUE(Form().Flags().EditorMode);
    EXPECT_TRUE(SameGrid(Editor.EditorField, grid));
    EXPECT_EQ(Editor.History.UndoSteps(), 3u);
    EXPECT_EQ(Messages(NotSaved), 0);
}

}  // namespace
