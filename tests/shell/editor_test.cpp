// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <set>

#include "editor/map_editor.h"
#include "palette/tform2.h"
#include "platform/data_files.h"
#include "render/editor_screen.h"
#include "shell_fixture.h"

namespace {

// Drives the whole main window through the map editor: menus, mouse, keys, palette, files and
// undo. A test usually enters from a menu, queues answers in prompts_, acts through menu items or
// direct mouse and key calls, then checks the global Editor and Game state, the window and the
// files in a temporary folder. Cursor movement is simulated by setting desktop_.cursor in global
// coordinates and calling Timer2Timer, which reads it. Answers must be queued before the command
// that asks. Message counts are totals since the test began.
const QString NotSaved = QStringLiteral("Файл не сохранён. Хотите ли вы сохранить его?");
const QString Overwrite = QStringLiteral("Файл уже существует. Перезаписать?");

// A modal window that only counts how often it was opened.
class CountingDialog : public QDialog {
public:
    // Returns at once without an event loop, so a key press that opens the window does not block
    // the test.
    int exec() override
    {
        ++opened;
        return Accepted;
    }
    int opened = 0;
};

class EditorTest : public ShellTest {
protected:
    void SetUp() override { ShellTest::SetUp(); }

    void TearDown() override
    {
        // The form goes first, while what the base fixture set up is still there.
        form_.reset();
        ShellTest::TearDown();
    }

    // "Редактор карт" from the main menu.
    void Enter() { Click(1); }

    QAction* Item(const char* name) { return Form().MenuItem(QString::fromLatin1(name)); }
    void Trigger(const char* name)
    {
        // The assertion ends this helper, not the calling test. It keeps a wrong item name from
        // being dereferenced as a null pointer and names the item in the failure.
        QAction* item = Item(name);
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
    }

    QString InFolder(const QString& name) const { return folder_.path() + QLatin1Char('/') + name; }

    // A press and release of the left or right button at a point of the editor screen.
    void ClickAt(int x, int y, TForm1::Button button = TForm1::Button::Left)
    {
        // Both handlers are called directly, past Qt's event delivery, so no shown or active
        // window is needed. The release matters: a press alone has not yet painted a ball.
        Form().FormMouseDown(button, x, y);
        Form().FormMouseUp(button, x, y);
    }

    // Covers the whole test so far, which is why a second question is expected as 2 and not as 1.
    int Count(const QString& text) const { return Messages(text); }

    // The buttons of the last question about saving the map.
    Prompts::Buttons SaveQuestionButtons() const
    {
        // Searched from the back, because the same question may have been asked earlier in the
        // test with other buttons.
        for (auto m = prompts_.shown.rbegin(); m != prompts_.shown.rend(); ++m)
            if (m->text == NotSaved)
                return m->buttons;
        // The failure does not stop the test. Ok is returned because some value is needed, and it
        // matches neither set of buttons that the callers expect.
        ADD_FAILURE() << "nothing asked";
        return Prompts::Buttons::Ok;
    }

    int BallsOnTheField() const
    {
        // Columns and rows count from 1. Rows below EditorRows are left out, since the editor does
        // not use them.
        int n = 0;
        for (int c = 1; c <= FieldColumns; ++c)
            for (int r = 1; r <= EditorRows; ++r)
                n += Editor.EditorField[c][r].Present;
        return n;
    }
};

TEST_F(EditorTest, EnteringRightAfterStartGivesAnEmptyFieldWithRedAndTheBrush)
{
    Enter();
    EXPECT_TRUE(Form().Flags().EditorMode);
    EXPECT_FALSE(Form().Flags().MainMenuShown);
    EXPECT_FALSE(Form().Flags().GameTypeMenuShown);
    EXPECT_EQ(Form().ScreenInFront(), TForm1::Screen::Editor);
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Редактор карт [*noname*]"));
    EXPECT_EQ(BallsOnTheField(), 0);
    EXPECT_EQ(ColorIndex(Editor.EditorColor), 4);
    EXPECT_EQ(Editor.EditorTool, PaintTool::Brush);
    // A fresh empty field counts as unsaved. That is why leaving or opening asks in later tests
    // even when nothing was painted.
    EXPECT_FALSE(Editor.EditorSaved);
    EXPECT_TRUE(Item("nRed")->isChecked());
    EXPECT_TRUE(Item("nBrush")->isChecked());
    // The palette: beside the main window, red ball shown, the brush button marked.
    TForm2& palette = *Form().Form2;
    EXPECT_TRUE(palette.isVisible());
    EXPECT_EQ(palette.windowTitle(), QStringLiteral("Редактор уровней"));
    // Its exact place needs a real window system: the real-window check measures it.
    EXPECT_GE(palette.frameGeometry().left(), Form().frameGeometry().right() - 4);
    EXPECT_EQ(palette.Picture().Width(), 32);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(palette.BitBtn[i]->isDefault(), i == 4) << i;
    // Without new.bmp each of the two loads says so.
    EXPECT_EQ(Count(QStringLiteral("Ошибка при открытии файла с рисунком.")), 3);
}

TEST_F(EditorTest, TheMenuBarShowsOnlyInTheEditorAndThePictureKeepsItsSize)
{
    // Shown first, because a child widget reports itself visible only when its window is shown.
    Form().show();
    const int height = Form().height();
    EXPECT_FALSE(Form().MainMenu1->isVisible());
    EXPECT_FALSE(Item("nEditor")->isEnabled());
    EXPECT_FALSE(Item("N24")->isEnabled());
    Enter();
    EXPECT_TRUE(Form().MainMenu1->isVisible());
    EXPECT_TRUE(Item("nEditor")->isVisible() && Item("nEditor")->isEnabled());
    EXPECT_TRUE(Item("nHelp")->isVisible() && Item("nHelp")->isEnabled());
    EXPECT_EQ(Form().centralWidget()->size(), QSize(330, 630));
    // The window grows by exactly the menu bar's height. Otherwise the bar would take its space
    // from the 330 by 630 picture, and mouse coordinates would no longer fit it.
    EXPECT_EQ(Form().height(), height + Form().MainMenu1->height());
    // Captions and shortcuts as the map maker sees them.
    const struct {
        const char* name;
        const char* caption;
        const char* keys;
    } items[] = {
        {"N29", "Пустое поле", "Shift+F4"},
        {"N7", "Открыть карту", "Shift+F3"},
        {"N8", "Сохранить карту", "Shift+F2"},
        {"nUndo", "Отменить", "Ctrl+Z"},
        {"nRedo", "Повторить", "Ctrl+Y"},
        {"N24", "Покинуть редактор карт", "F10"},
        {"N30", "Выход", ""},
        {"nRules", "Правила игры", "F1"},
        {"nAbout", "О программе", "F6"},
        {"nRandom", "Случайный", "7"},
        {"nLine", "Линия", "L"},
        {"nCircle", "Окружность", "O"},
        {"nFillCircle", "Круг", "C"},
        {"nFill", "Заливка", "F"},
        {"nBrush", "Кисть", "B"},
        {"nBlue", "Синий", "1"},
        {"nMagenta", "Сиреневый", "6"},
        {"nTestPlay", "Проверить карту", "F9"},
        {"nCheckMap", "Оценить карту", "F8"},
    };
    for (const auto& item : items) {
        EXPECT_EQ(Item(item.name)->text(), QString::fromUtf8(item.caption)) << item.name;
        EXPECT_EQ(Item(item.name)->shortcut(), QKeySequence(QString::fromLatin1(item.keys))) << item.name;
    }
    Trigger("N24");
    EXPECT_FALSE(Form().MainMenu1->isVisible());
    EXPECT_FALSE(Form().Form2->isVisible());
    // Leaving must take the added height back, or the window would grow with each visit to the
    // editor.
    EXPECT_EQ(Form().height(), height);
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Orvanta"));
}

TEST_F(EditorTest, EnteringAfterAPlayFromAFileOpensThatFile)
{
    // Each triple is column, row and colour. The ball in row 15 is there to be dropped, so two of
    // the three remain.
    WriteMapFile(QStringLiteral("m.tsl"), {{1, 1, 2}, {2, 2, 5}, {3, 15, 1}});
    prompts_.openAnswer = InFolder(QStringLiteral("m.tsl"));
    Click(0);
    Click(1);
    Form().FormKeyDown(TForm1::VkEscape);
    Click(2);  // "Редактор карт" in the pause menu
    ASSERT_TRUE(Form().Flags().EditorMode);
    EXPECT_EQ(Form().windowTitle(),
              QStringLiteral("Редактор карт [") + InFolder(QStringLiteral("m.tsl")) + QStringLiteral("]"));
    EXPECT_TRUE(Editor.EditorField[1][1].Present);
    EXPECT_EQ(Editor.EditorField[2][2].Color, 5);
    EXPECT_FALSE(Editor.EditorField[3][15].Present);  // row 15 is emptied by a load
    EXPECT_EQ(Editor.EditorBallCount, 2);
}

TEST_F(EditorTest, EnteringAfterARandomPlayGivesAnEmptyField)
{
    // The play in front has a random field of its own, which must not find its way into the
    // editor.
    Click(0);
    Click(0);
    Form().FormKeyDown(TForm1::VkEscape);
    Click(2);
    ASSERT_TRUE(Form().Flags().EditorMode);
    EXPECT_EQ(BallsOnTheField(), 0);
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Редактор карт [*noname*]"));
}

TEST_F(EditorTest, PressesDragsAndReleasesPaintAndTheScreenShowsThem)
{
    Enter();
    // The poll reads the cursor in global coordinates, while the mouse handlers take client ones.
    // The origin converts between them.
    const QPoint origin = Form().centralWidget()->mapToGlobal(QPoint(0, 0));
    const std::uint32_t emptyLook = Form().Frame().Pixel(21, 53);
    // A left-button drag with the brush along row 1, cell by cell at the cursor polls.
    Form().FormMouseDown(TForm1::Button::Left, 21, 53);
    // From 21 to 309 in steps of 32 makes ten polls, one per column, hence the ten balls expected.
    // The first poll is at the point of the press itself.
    for (int x = 21; x <= 309; x += 32) {
        desktop_.cursor = origin + QPoint(x, 53);
        Form().Timer2Timer();
    }
    Form().FormMouseUp(TForm1::Button::Left, 309, 53);
    EXPECT_EQ(Editor.EditorBallCount, 10);
    EXPECT_NE(Form().Frame().Pixel(21, 53), emptyLook);
    // Moving without a button paints nothing.
    desktop_.cursor = origin + QPoint(21, 81);
    Form().Timer2Timer();
    EXPECT_EQ(Editor.EditorBallCount, 10);
    // The right button erases.
    ClickAt(21, 53, TForm1::Button::Right);
    EXPECT_EQ(Editor.EditorBallCount, 9);
    // The same pixel must look as it did before painting, which shows that erasing redraws the
    // cell and does not just clear the field entry.
    EXPECT_EQ(Form().Frame().Pixel(21, 53), emptyLook);
}

TEST_F(EditorTest, LeavingAfterALoadAsksEvenWithoutAPress)
{
    WriteMapFile(QStringLiteral("m.tsl"), {{1, 1, 2}});
    Enter();
    prompts_.openAnswer = InFolder(QStringLiteral("m.tsl"));
    prompts_.answers = {Prompts::Answer::No};  // the new field is not saved
    Trigger("N7");
    EXPECT_EQ(Count(NotSaved), 1);
    EXPECT_EQ(Editor.EditorBallCount, 1);
    // Nothing was painted since the load, yet the question comes a second time: a freshly loaded
    // map counts as unsaved too.
    Trigger("N24");
    EXPECT_EQ(Count(NotSaved), 2);
    EXPECT_FALSE(Form().Flags().EditorMode);
    // A play of the opened map waits behind the main menu.
    EXPECT_TRUE(Game.Field[1][1].Present);
    EXPECT_TRUE(Form().Flags().MainMenuShown);
    EXPECT_TRUE(Form().Flags().GameTypeMenuShown);
    EXPECT_EQ(Menu.MenuCount, 6);
}

TEST_F(EditorTest, ASecondSaveAfterASaveShowsNothing)
{
    Enter();
    ClickAt(21, 53);
    prompts_.answers = {Prompts::Answer::Yes};
    prompts_.saveAnswer = InFolder(QStringLiteral("one.tsl"));
    Trigger("N8");
    EXPECT_TRUE(QFile::exists(InFolder(QStringLiteral("one.tsl"))));
    EXPECT_TRUE(Editor.EditorSaved);
    // The totals are noted after the first save, so any further message or dialog from the second
    // one would show as a difference.
    const std::size_t shown = prompts_.shown.size();
    const std::size_t dialogs = prompts_.saveRequests.size();
    Trigger("N8");
    EXPECT_EQ(prompts_.shown.size(), shown);
    EXPECT_EQ(prompts_.saveRequests.size(), dialogs);
    // Nor does leaving ask now.
    Trigger("N24");
    EXPECT_EQ(Count(NotSaved), 1);
}

TEST_F(EditorTest, AnEmptyFieldSavesNothingAndCountsAsSaved)
{
    Enter();
    prompts_.answers = {Prompts::Answer::Yes};
    // A valid name is offered on purpose, so a missing file can't be put down to a cancelled
    // dialog. The check looks for the name with .tsl added, as a save would have written it.
    prompts_.saveAnswer = InFolder(QStringLiteral("empty"));
    Trigger("N8");
    EXPECT_FALSE(QFile::exists(InFolder(QStringLiteral("empty.tsl"))));
    EXPECT_TRUE(Editor.EditorSaved);
    const std::size_t shown = prompts_.shown.size();
    Trigger("N24");
    EXPECT_EQ(prompts_.shown.size(), shown);
}

// The name typed in the save dialog: ".tsl" anywhere in it, in that case, is enough.
TEST_F(EditorTest, TheSavedNameGetsTsl)
{
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {{"level2", "level2.tsl"}, {"a.tsl.old", "a.tsl.old"}, {"Map.TSL", "Map.TSL.tsl"}};
    Enter();
    for (const auto& c : cases) {
        // The click makes the map unsaved again. Without it the second round would find a saved
        // map, and the command would return without opening a dialog.
        ClickAt(21, 53);
        prompts_.answers = {Prompts::Answer::Yes};
        prompts_.saveAnswer = InFolder(QString::fromLatin1(c.typed));
        Trigger("N8");
        EXPECT_TRUE(QFile::exists(InFolder(QString::fromLatin1(c.saved)))) << c.typed;
    }
    EXPECT_FALSE(QFile::exists(InFolder(QStringLiteral("Map.TSL"))));
}

TEST_F(EditorTest, OverwriteAnsweredNoShowsTheDialogAgainAndCancelSavesNothing)
{
    WriteMapFile(QStringLiteral("old.tsl"), {{5, 5, 0}});
    // The bytes are read inside a lambda so that the file is closed again before the editor gets
    // to work on it.
    const QByteArray before = [&] {
        QFile f(InFolder(QStringLiteral("old.tsl")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    Enter();
    ClickAt(21, 53);
    // No: the dialog again, where another name is chosen.
    prompts_.answers = {Prompts::Answer::Yes, Prompts::Answer::No};
    prompts_.saveAnswers = {InFolder(QStringLiteral("old.tsl")), InFolder(QStringLiteral("new.tsl"))};
    Trigger("N8");
    EXPECT_EQ(Count(Overwrite), 1);
    EXPECT_EQ(prompts_.saveRequests.size(), 2u);
    EXPECT_TRUE(QFile::exists(InFolder(QStringLiteral("new.tsl"))));
    // Cancel: nothing saved, and leaving goes on without saving.
    ClickAt(21, 81);
    prompts_.answers = {Prompts::Answer::Yes, Prompts::Answer::Cancel};
    prompts_.saveAnswers = {InFolder(QStringLiteral("old.tsl"))};
    Trigger("N24");
    EXPECT_EQ(Count(Overwrite), 2);
    EXPECT_FALSE(Form().Flags().EditorMode);
    QFile f(InFolder(QStringLiteral("old.tsl")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared byte for byte, because the file was chosen twice and must have been written neither
    // time.
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(EditorTest, SavingUnderAnotherNameKeepsTheCaptionAndTheNextProposal)
{
    WriteMapFile(QStringLiteral("m.tsl"), {{1, 1, 2}});
    Enter();
    prompts_.openAnswer = InFolder(QStringLiteral("m.tsl"));
    prompts_.answers = {Prompts::Answer::No};
    Trigger("N7");
    const QString caption = Form().windowTitle();
    // Each added ball marks the map unsaved, so that the next save command opens its dialog.
    ClickAt(21, 81);
    prompts_.answers = {Prompts::Answer::Yes};
    prompts_.saveAnswer = InFolder(QStringLiteral("copy.tsl"));
    Trigger("N8");
    EXPECT_TRUE(QFile::exists(InFolder(QStringLiteral("copy.tsl"))));
    EXPECT_EQ(Form().windowTitle(), caption);
    ClickAt(21, 109);
    prompts_.answers = {Prompts::Answer::Yes};
    // The dialog is cancelled this time. Only its request matters: it must propose the opened
    // m.tsl and not the copy just written.
    prompts_.saveAnswer.reset();
    Trigger("N8");
    ASSERT_EQ(prompts_.saveRequests.size(), 2u);
    EXPECT_EQ(prompts_.saveRequests.back().first, QStringLiteral("Tessaly Map|*.tsl"));
    EXPECT_EQ(prompts_.saveRequests.back().second, InFolder(QStringLiteral("m.tsl")));
}

TEST_F(EditorTest, AFailedWriteLeavesTheMapUnsavedSoLeavingAsksAgain)
{
    Enter();
    ClickAt(21, 53);
    prompts_.answers = {Prompts::Answer::Yes};
    // The folder does not exist, so the file can't be created and the write fails after the name
    // has been accepted.
    prompts_.saveAnswer = InFolder(QStringLiteral("no-such-folder/m.tsl"));
    Trigger("N8");
    // The fixed line, then the file and the system's reason.
    EXPECT_EQ(Count(QStringLiteral("Ошибка при записи файла.\n«") +
                    InFolder(QStringLiteral("no-such-folder/m.tsl")) +
                    QStringLiteral("»: нет такого файла или папки.")),
              1);
    EXPECT_FALSE(Editor.EditorSaved);
    prompts_.answers = {Prompts::Answer::No};
    Trigger("N24");
    EXPECT_EQ(Count(NotSaved), 2);
}

// The close button and the second Esc ask about an unsaved map as "Выход" does, with Cancel as well:
// Yes saves and closes, No closes, Cancel keeps the window, the editor and the map. The palette
// never outlives the main window.
struct CloseCase {
    // Used as the test's name suffix, so it must be unique and made of letters and digits.
    const char* name;
    bool byEscape;
    Prompts::Answer answer;
    bool saveSucceeds;  // with Yes: whether the save dialog gives a place that can be written
    // False for Cancel and also for a Yes whose save fails, since closing then would lose the map.
    bool closes;
};

class EditorCloseTest : public EditorTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(EditorCloseTest, AnUnsavedMapIsOfferedWithCancel)
{
    const CloseCase& c = GetParam();
    Enter();
    ClickAt(21, 53);
    // The checks below read visibility, which would be false for either outcome if the window had
    // never been shown.
    Form().show();
    ASSERT_TRUE(Form().Form2->isVisible());
    prompts_.answers = {c.answer};
    prompts_.saveAnswer =
        InFolder(c.saveSucceeds ? QStringLiteral("kept.tsl") : QStringLiteral("no/such/kept.tsl"));
    if (c.byEscape) {
        // The first key press must not ask. The count of one further down would be two if it did.
        Form().FormKeyDown(TForm1::VkEscape);
        Form().FormKeyDown(TForm1::VkEscape);
    } else {
        Form().close();
    }
    ASSERT_EQ(Count(NotSaved), 1);
    EXPECT_EQ(SaveQuestionButtons(), Prompts::Buttons::YesNoCancel);
    EXPECT_EQ(Form().isVisible(), !c.closes);
    EXPECT_EQ(Form().Form2->isVisible(), !c.closes);
    // The file may exist only after a Yes with a writable place. This also catches a save made
    // after No or Cancel.
    EXPECT_EQ(QFile::exists(InFolder(QStringLiteral("kept.tsl"))),
              c.answer == Prompts::Answer::Yes && c.saveSucceeds);
    // A refused close must leave everything as it was, including the unsaved mark, so that the
    // next attempt asks again.
    if (!c.closes) {
        EXPECT_TRUE(Form().Flags().EditorMode);
        EXPECT_EQ(Form().ScreenInFront(), TForm1::Screen::Editor);
        EXPECT_EQ(Editor.EditorBallCount, 1);
        EXPECT_FALSE(Editor.EditorSaved);
    }
}

// saveSucceeds matters only in the Yes rows. The others do not save, so its value there has no
// effect on the result.
const CloseCase CloseCases[] = {
    {"CloseButtonYes", false, Prompts::Answer::Yes, true, true},
    {"CloseButtonNo", false, Prompts::Answer::No, true, true},
    {"CloseButtonCancel", false, Prompts::Answer::Cancel, true, false},
    {"CloseButtonYesButTheSaveFails", false, Prompts::Answer::Yes, false, false},
    {"EscapeTwiceYes", true, Prompts::Answer::Yes, true, true},
    {"EscapeTwiceNo", true, Prompts::Answer::No, true, true},
    {"EscapeTwiceCancel", true, Prompts::Answer::Cancel, true, false},
};

INSTANTIATE_TEST_SUITE_P(Ways, EditorCloseTest, testing::ValuesIn(CloseCases),
                         [](const testing::TestParamInfo<CloseCase>& test) { return test.param.name; });

TEST_F(EditorTest, ASavedMapClosesWithoutAQuestionAndThePaletteGoesToo)
{
    Enter();
    Form().show();
    // Set by hand, because even an untouched new field counts as unsaved and would bring up the
    // question.
    Editor.EditorSaved = true;
    Form().close();
    EXPECT_EQ(Count(NotSaved), 0);
    EXPECT_FALSE(Form().isVisible());
    EXPECT_FALSE(Form().Form2->isVisible());
}

// Entered from the pause menu the play is still paused, so one Esc closes; it asks the same.
TEST_F(EditorTest, OneEscapeInTheEditorEnteredFromThePauseMenuAsks)
{
    Click(0);
    Click(0);
    Form().FormKeyDown(TForm1::VkEscape);
    Click(2);
    ASSERT_TRUE(Form().Flags().EditorMode);
    ClickAt(21, 53);
    Form().show();
    prompts_.answers = {Prompts::Answer::Cancel};
    Form().FormKeyDown(TForm1::VkEscape);
    EXPECT_EQ(Count(NotSaved), 1);
    EXPECT_TRUE(Form().isVisible());
    // Cancel must not have changed the pause state: one more key press is again enough to ask, and
    // No then closes both windows.
    prompts_.answers = {Prompts::Answer::No};
    Form().FormKeyDown(TForm1::VkEscape);
    EXPECT_EQ(Count(NotSaved), 2);
    EXPECT_FALSE(Form().isVisible());
    EXPECT_FALSE(Form().Form2->isVisible());
}

TEST_F(EditorTest, ExitAsksOnceThenEndsTheProgram)
{
    Enter();
    ClickAt(21, 53);
    Form().show();
    Trigger("N30");
    EXPECT_EQ(Count(NotSaved), 1);
    // Unlike the close button, this item offers no Cancel. The two ways of closing must not be
    // merged without keeping that difference.
    EXPECT_EQ(SaveQuestionButtons(), Prompts::Buttons::YesNo);
    EXPECT_FALSE(Form().isVisible());
    EXPECT_FALSE(Form().Form2->isVisible());
}

// A file that cannot be opened leaves the map being edited as it was: its balls, its name in the
// caption and in the next save dialog, and whether it counts as saved.
TEST_F(EditorTest, AFailedOpenChangesNothing)
{
    WriteMapFile(QStringLiteral("m.tsl"), {{1, 1, 2}, {2, 1, 2}});
    QFile bad(InFolder(QStringLiteral("bad.tsl")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // This file exists and can be read but holds no map, while missing.tsl does not exist at all.
    // The two fail at different steps of the load and must have the same result.
    bad.write(QByteArray(100, 'x'));
    bad.close();
    Enter();
    prompts_.openAnswer = InFolder(QStringLiteral("m.tsl"));
    prompts_.answers = {Prompts::Answer::No};
    Trigger("N7");
    // The third ball gives the map a change of its own and an undo step, so the test can tell the
    // kept map from a fresh reload of m.tsl.
    ClickAt(21, 109);
    const QString caption = Form().windowTitle();
    // Both states are tried, as a failed load could wrongly either set or clear the mark.
    for (const bool saved : {false, true}) {
        Editor.EditorSaved = saved;
        const BallGrid before = Editor.EditorField;
        for (const QString& name : {QStringLiteral("bad.tsl"), QStringLiteral("missing.tsl")}) {
            prompts_.openAnswer = InFolder(name);
            // Set anew in each round, so that an answer left unused cannot carry over into the
            // next one.
            prompts_.answers = {Prompts::Answer::No};
            Trigger("N7");
            EXPECT_EQ(Form().MapFileName(), InFolder(QStringLiteral("m.tsl"))) << name.toStdString();
            EXPECT_EQ(Form().windowTitle(), caption) << name.toStdString();
            EXPECT_EQ(Editor.EditorSaved, saved) << name.toStdString();
            EXPECT_EQ(Editor.EditorBallCount, 3) << name.toStdString();
            // Goes down to FieldRows and not just EditorRows, so that changes below the editable
            // rows are noticed as well.
            for (int c = 1; c <= FieldColumns; ++c)
                for (int r = 1; r <= FieldRows; ++r)
                    EXPECT_EQ(Editor.EditorField[c][r].Present, before[c][r].Present) << c << "," << r;
        }
    }
    EXPECT_TRUE(Item("nUndo")->isEnabled());
    prompts_.answers = {Prompts::Answer::Yes};
    prompts_.saveAnswer.reset();
    Editor.EditorSaved = false;
    Trigger("N8");
    ASSERT_FALSE(prompts_.saveRequests.empty());
    EXPECT_EQ(prompts_.saveRequests.back().second, InFolder(QStringLiteral("m.tsl")));
}

TEST_F(EditorTest, ThePaletteStripPicksByX)
{
    Enter();
    TForm2& palette = *Form().Form2;
    palette.Image1MouseUp(Qt::LeftButton, 10, 10);
    EXPECT_TRUE(palette.PickerOpen);
    EXPECT_EQ(palette.Picture().Width(), 224);
    // With 32 pixels to a ball, x = 100 falls into 96 to 127, the fourth ball, which is index 3.
    // The open strip's width of 224 is seven such balls.
    palette.Image1MouseUp(Qt::LeftButton, 100, 16);
    EXPECT_FALSE(palette.PickerOpen);
    EXPECT_EQ(ColorIndex(Editor.EditorColor), 3);
    EXPECT_EQ(palette.Picture().Width(), 32);
    for (const char* name : {"nBlue", "nCayn", "nGreen", "nYellow", "nRed", "nMagenta", "nRandom"})
        EXPECT_EQ(Item(name)->isChecked(), QByteArray(name) == "nYellow") << name;
    // Pressed on the strip and released beside it: the strip closes, the colour stays.
    for (int x : {-40, -1, 224, 500}) {
        palette.Image1MouseUp(Qt::LeftButton, 10, 10);
        palette.Image1MouseUp(Qt::LeftButton, x, 16);
        EXPECT_FALSE(palette.PickerOpen);
        EXPECT_EQ(ColorIndex(Editor.EditorColor), 3) << x;
        EXPECT_TRUE(Item("nYellow")->isChecked());
    }
}

TEST_F(EditorTest, TheRandomItemPaintsEachBallItsOwnColour)
{
    Enter();
    Trigger("nRandom");
    EXPECT_EQ(ColorIndex(Editor.EditorColor), 6);
    EXPECT_TRUE(Item("nRandom")->isChecked());
    EXPECT_FALSE(Item("nRed")->isChecked());
    Trigger("nFill");
    ClickAt(165, 165);
    EXPECT_EQ(Editor.EditorBallCount, 133);
    // Random is index 6 but must never be stored in a cell, so the set ends at 5. With 133 balls
    // drawn evenly, the chance that one given colour is missing is (5/6)^133, about 3 in 100
    // billion, so the test is stable in practice.
    std::set<int> colours;
    for (int c = 1; c <= FieldColumns; ++c)
        for (int r = 1; r <= EditorRows; ++r)
            if (Editor.EditorField[c][r].Present)
                colours.insert(Editor.EditorField[c][r].Color);
    EXPECT_EQ(colours, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(EditorTest, ToolButtonsAndToolItemsStayInStep)
{
    Enter();
    TForm2& palette = *Form().Form2;
    const char* items[] = {"nLine", "nCircle", "nFillCircle", "nFill", "nBrush"};
    // The index serves as tool number, button index and place in items, so the three orders must
    // agree.
    for (int tool = 0; tool < 5; ++tool) {
        palette.BitBtn[tool]->click();
        EXPECT_EQ(static_cast<int>(Editor.EditorTool), tool);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Item(items[i])->isChecked(), i == tool) << tool << " " << items[i];
            EXPECT_EQ(palette.BitBtn[i]->isDefault(), i == tool) << tool << " " << i;
        }
    }
    // Counts down from 4, the tool the buttons chose last, so the first step triggers an item that
    // is already checked and must leave it so.
    for (int tool = 4; tool >= 0; --tool) {
        Trigger(items[tool]);
        EXPECT_EQ(static_cast<int>(Editor.EditorTool), tool);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Item(items[i])->isChecked(), i == tool);
            EXPECT_EQ(palette.BitBtn[i]->isDefault(), i == tool);
        }
    }
}

TEST_F(EditorTest, HelpKeysWorkOnlyInTheEditor)
{
    CountingDialog about, rules, scores;
    Form().SetModalWindows(&about, &rules, &scores);
    Form().show();
    // Qt delivers shortcuts to the active window, so without activation the keys would do nothing
    // and the zero below would prove nothing.
    QApplication::setActiveWindow(&Form());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    QTest::keyClick(&Form(), Qt::Key_F1);
    QTest::keyClick(&Form(), Qt::Key_F6);
    EXPECT_EQ(rules.opened + about.opened, 0);
    Enter();
    // The palette window has been opened in the meantime, so the main window is made active again
    // before more keys are sent.
    QApplication::setActiveWindow(&Form());
    QTest::keyClick(&Form(), Qt::Key_F1);
    QTest::keyClick(&Form(), Qt::Key_F6);
    EXPECT_EQ(rules.opened, 1);
    EXPECT_EQ(about.opened, 1);
    QTest::keyClick(&Form(), Qt::Key_F10);
    EXPECT_FALSE(Form().Flags().EditorMode);
    EXPECT_EQ(Count(NotSaved), 1);
    QApplication::setActiveWindow(&Form());
    QTest::keyClick(&Form(), Qt::Key_F1);
    QTest::keyClick(&Form(), Qt::Key_F6);
    EXPECT_EQ(rules.opened, 1);
    EXPECT_EQ(about.opened, 1);
    // Nor do the editor's file keys act outside it.
    QTest::keyClick(&Form(), Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(Count(NotSaved), 1);
    EXPECT_FALSE(Form().Flags().EditorMode);
}

TEST_F(EditorTest, UndoItemsFollowTheHistory)
{
    Enter();
    EXPECT_FALSE(Item("nUndo")->isEnabled());
    EXPECT_FALSE(Item("nRedo")->isEnabled());
    ClickAt(21, 53);
    EXPECT_TRUE(Item("nUndo")->isEnabled());
    EXPECT_FALSE(Item("nRedo")->isEnabled());
    Trigger("nUndo");
    EXPECT_FALSE(Item("nUndo")->isEnabled());
    EXPECT_TRUE(Item("nRedo")->isEnabled());
    Trigger("nRedo");
    EXPECT_TRUE(Item("nUndo")->isEnabled());
    // A load starts a new history.
    prompts_.answers = {Prompts::Answer::No};
    Trigger("N29");
    EXPECT_FALSE(Item("nUndo")->isEnabled());
    EXPECT_FALSE(Item("nRedo")->isEnabled());
    Trigger("N24");
    EXPECT_FALSE(Item("nUndo")->isEnabled());
}

TEST_F(EditorTest, UndoAfterAFillRestoresTheFieldAndTheScreen)
{
    Enter();
    ClickAt(21, 53);
    ClickAt(53, 81);
    const BallGrid field = Editor.EditorField;
    // A plain QImage copy shares its pixels. The explicit copy keeps this picture apart from
    // whatever is drawn into the frame later.
    QImage screen = Form().Frame().Image().copy();
    Trigger("nFill");
    Trigger("nGreen");
    ClickAt(165, 165);
    // The total includes the two balls already there, so the fill added 131. One undo must take
    // back all of them in a single step.
    EXPECT_EQ(Editor.EditorBallCount, 133);
    EXPECT_NE(Form().Frame().Image(), screen);
    Form().setFocus();
    QApplication::setActiveWindow(&Form());
    Form().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    QTest::keyClick(&Form(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Editor.EditorBallCount, 2);
    for (int c = 1; c <= FieldColumns; ++c)
        for (int r = 1; r <= EditorRows; ++r) {
            EXPECT_EQ(Editor.EditorField[c][r].Present, field[c][r].Present);
            EXPECT_EQ(Editor.EditorField[c][r].Color, field[c][r].Color);
        }
    // The field alone is not enough: the picture must match pixel for pixel, so undo has to redraw
    // the cells it changes.
    EXPECT_EQ(Form().Frame().Image(), screen);
    QTest::keyClick(&Form(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Editor.EditorBallCount, 133);
    // With Shift the key must not act as a plain undo, which would bring the count down to 2.
    QTest::keyClick(&Form(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Editor.EditorBallCount, 133);  // nothing left to put back
}

TEST_F(EditorTest, AnUndoMakesLeavingAsk)
{
    Enter();
    ClickAt(21, 53);
    prompts_.answers = {Prompts::Answer::Yes};
    prompts_.saveAnswer = InFolder(QStringLiteral("u.tsl"));
    Trigger("N8");
    ASSERT_TRUE(Editor.EditorSaved);
    // The file still holds the ball that is now gone, so field and file differ and the saved mark
    // has to be cleared.
    Trigger("nUndo");
    EXPECT_FALSE(Editor.EditorSaved);
    prompts_.answers = {Prompts::Answer::No};
    Trigger("N24");
    EXPECT_EQ(Count(NotSaved), 2);
}

TEST_F(EditorTest, AReleaseInTheMenusNeverPaints)
{
    Enter();
    Trigger("N24");
    // Back in the main menu: presses and releases reach no tool.
    const std::uint64_t revision = Editor.Revision;
    // With no menu item highlighted, the release can't choose one and open another screen. What
    // remains is whether the click reaches the editor.
    Form().HighlightItem(-1);
    ClickAt(21, 53);
    EXPECT_EQ(Editor.EditorBallCount, 0);
    EXPECT_FALSE(Editor.EditorButtonDown);
    EXPECT_EQ(Editor.Revision, revision);
}

// A modal window that opens while a button is held on the field takes the mouse: the cursor polls
// while it is open and after it has gone, and a late release, paint nothing.
TEST_F(EditorTest, APressHeldWhenAModalWindowOpensPaintsNoMore)
{
    Enter();
    Form().show();
    const QPoint origin = Form().centralWidget()->mapToGlobal(QPoint(0, 0));
    // The press is left without its release, so the button still counts as held when the dialog
    // appears.
    Form().FormMouseDown(TForm1::Button::Left, 21, 53);
    QDialog question(&Form());
    question.setWindowModality(Qt::ApplicationModal);
    // Shown and not executed: exec would wait here in its own event loop, while show blocks the
    // other windows and lets the test go on.
    question.show();
    desktop_.cursor = origin + QPoint(117, 53);
    Form().Timer2Timer();
    question.hide();
    desktop_.cursor = origin + QPoint(149, 53);
    Form().Timer2Timer();
    Form().FormMouseUp(TForm1::Button::Left, 149, 53);
    // Zero also covers the cell that was pressed. The stroke is dropped as a whole, not just cut
    // short at the dialog.
    EXPECT_EQ(Editor.EditorBallCount, 0);
    EXPECT_FALSE(Editor.EditorButtonDown);
    // The next press on the field paints as ever.
    ClickAt(21, 53);
    EXPECT_EQ(Editor.EditorBallCount, 1);
}

// A release whose press began in another window (a message box's button, the palette) reaches
// neither a tool nor a menu element.
TEST_F(EditorTest, AReleaseWithoutAPressOnTheWindowDoesNothing)
{
    Form();
    // The item is highlighted so that a proper click would open the editor. The missing press is
    // then the one thing that can stop this release.
    Form().HighlightItem(1);  // "Редактор карт"
    Form().FormMouseUp(TForm1::Button::Left, 165, 191);
    EXPECT_FALSE(Form().Flags().EditorMode);
    Enter();
    Form().FormMouseUp(TForm1::Button::Left, 21, 53);
    EXPECT_EQ(Editor.EditorBallCount, 0);
}

// The installed game's levels lie in a folder the player cannot write. A shipped level opened in the
// editor is proposed for saving in the player's own maps folder, and "Открыть карту" starts at the
// shipped levels until the player has maps of their own.
TEST_F(EditorTest, AnInstalledGamesDialogsProposeFoldersWithMaps)
{
    QTemporaryDir data, home;
    ASSERT_TRUE(data.isValid() && home.isValid());
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    // Set before the player's folder is asked for below, so that the maps folder lands in the
    // temporary home and not in that of whoever runs the test.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    data_ = DataFolders(data.path());
    // Runs on every way out, including the skip and a failed assertion. It is declared after the
    // temporary folders and so runs before they are destroyed, which makes data writable again in
    // time for its removal.
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_DATA_HOME", oldDataHome);
        QFile::setPermissions(data.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    BallGrid grid{};
    grid[1][1].Present = true;
    const QString level = data.filePath(QStringLiteral("level1.tsl"));
    ASSERT_TRUE(WriteMap(grid, level.toStdString(), messages_));
    ASSERT_TRUE(QFile::setPermissions(data.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Some users, root above all, can write despite the permissions. The folder would then not
    // count as read-only, and the expectations below would not hold.
    if (CanCreateFilesIn(data.path()))
        GTEST_SKIP() << "this user may write into read-only folders";
    const QString maps = PlayerDataFolder() + QStringLiteral("/maps");

    // The tournament plays the shipped level; the pause menu's "Редактор карт" opens it.
    Click(0);
    Click(2);
    ASSERT_EQ(Form().MapFileName(), level);
    Form().FormKeyDown(TForm1::VkEscape);
    Click(2);
    ASSERT_TRUE(Form().Flags().EditorMode);
    ASSERT_EQ(Form().MapFileName(), level);

    prompts_.answers = {Prompts::Answer::Yes};
    Trigger("N8");
    ASSERT_EQ(prompts_.saveRequests.size(), 1u);
    // The file name is kept and only the folder changes, from the shipped levels to the player's
    // maps.
    EXPECT_EQ(prompts_.saveRequests.back().second, maps + QStringLiteral("/level1.tsl"));

    Trigger("N7");
    ASSERT_FALSE(prompts_.openRequests.empty());
    EXPECT_EQ(prompts_.openRequests.back().second, level);
    // A single map of the player's own is enough to change where the next dialog starts: at the
    // maps folder itself, no longer at the shipped level's file.
    BallGrid mine{};
    mine[2][1].Present = true;
    ASSERT_TRUE(WriteMap(mine, (maps + QStringLiteral("/mine.tsl")).toStdString(), messages_));
    Trigger("N7");
    EXPECT_EQ(prompts_.openRequests.back().second, maps);
}

}  // namespace
