// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <QAction>
#include <QFile>

#include <filesystem>
#include <fstream>

#include "tools/art/art.h"
#include "platform/bitmap.h"
#include "editor/map_editor.h"
#include "editor/recovery_copy.h"
#include "render/editor_screen.h"
#include "shell/map_recovery.h"
#include "shell_fixture.h"
#include "support/file_size_limit.h"

namespace {

const QString NotSaved = QStringLiteral("Файл не сохранён. Хотите ли вы сохранить его?");

QString Question(const QString& name)
{
    return QStringLiteral("Найдена несохранённая карта «") + name + QStringLiteral("». Восстановить её?");
}

// The window with a recovery copy kept in a folder of the test's own, as the program keeps one
// in the player's data folder.
class RecoveryTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The game's pictures, so that entering the editor says nothing but what is tested.
        Bitmap sheet;
        sheet.SetImage(DrawSpriteSheet());
        ASSERT_TRUE(sheet.SaveBmp(folder_.path() + QStringLiteral("/new.bmp")));
    }

    void TearDown() override
    {
        NewProgram();
        copy_.reset();
        ShellTest::TearDown();
    }

    // A program start: the copy is looked for before the window is made.
    void Start()
    {
        copy_ = std::make_unique<RecoveryCopy>(RecoveryFolder());
        NewProgram(copy_.get());
    }

    // The program killed: its window and copy go without a normal end.
    void Kill()
    {
        NewProgram();
        copy_.reset();
    }

    std::string RecoveryFolder() const
    {
        return (folder_.path() + QStringLiteral("/recovery")).toStdString();
    }
    std::string CopyPath() const { return RecoveryFolder() + "/map.orvr"; }
    bool CopyExists() const
    {
        copy_->Wait();
        return std::filesystem::exists(CopyPath());
    }
    std::optional<RecoveredMap> CopyOnDisk() const
    {
        copy_->Wait();
        std::ifstream in(CopyPath(), std::ios::binary);
        return DecodeRecoveryCopy({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }

    void Enter() { Click(1); }
    void Trigger(const char* name) { Form().MenuItem(QString::fromLatin1(name))->trigger(); }
    void ClickAt(int x, int y, TForm1::Button button = TForm1::Button::Left)
    {
        Form().FormMouseDown(button, x, y);
        Form().FormMouseUp(button, x, y);
    }
    static int Balls(const BallGrid& grid)
    {
        int n = 0;
        for (int c = 1; c <= FieldColumns; ++c)
            for (int r = 1; r <= EditorRows; ++r)
                n += grid[c][r].Present;
        return n;
    }
    // The copy holds the editor's field as it is now, under the name.
    void ExpectCopyOfTheField(const QString& name, const char* after)
    {
        const std::optional<RecoveredMap> copy = CopyOnDisk();
        ASSERT_TRUE(copy) << after;
        EXPECT_EQ(QString::fromStdString(copy->mapFileName), name) << after;
        for (int c = 1; c <= FieldColumns; ++c)
            for (int r = 1; r <= EditorRows; ++r) {
                EXPECT_EQ(copy->field[c][r].Present, Editor.EditorField[c][r].Present) << after;
                if (copy->field[c][r].Present) {
                    EXPECT_EQ(copy->field[c][r].Color, Editor.EditorField[c][r].Color) << after;
                }
            }
    }

    std::unique_ptr<RecoveryCopy> copy_;
};

// Presses and releases on the editor screen and the menu bar's commands: after each the copy is the field.
TEST_F(RecoveryTest, EveryStepInTheWindowLeavesTheFieldInTheCopy)
{
    Start();
    Enter();
    EXPECT_FALSE(CopyExists()) << "an empty field needs no copy";
    ClickAt(21, 53);
    ExpectCopyOfTheField(NoMapName, "a brush click");
    ClickAt(53, 81, TForm1::Button::Left);
    ExpectCopyOfTheField(NoMapName, "a second ball");
    EXPECT_EQ(Balls(CopyOnDisk()->field), 2);
    Trigger("nUndo");
    ExpectCopyOfTheField(NoMapName, "an undo");
    EXPECT_EQ(Balls(CopyOnDisk()->field), 1);
    Trigger("nRedo");
    ExpectCopyOfTheField(NoMapName, "a redo");
    Trigger("nLine");
    ClickAt(37, 200);
    ClickAt(293, 200);
    ExpectCopyOfTheField(NoMapName, "a line");
    EXPECT_GT(Balls(CopyOnDisk()->field), 5);

    WriteMapFile(QStringLiteral("opened.tsl"), {{1, 1, 2}, {2, 2, 3}, {5, 7, 1}});
    prompts_.openAnswer = folder_.path() + QStringLiteral("/opened.tsl");
    Trigger("N7");  // asked to save, answered No; the opened map replaces the old one
    ExpectCopyOfTheField(*prompts_.openAnswer, "an opened map");
    EXPECT_EQ(Balls(CopyOnDisk()->field), 3);
    Trigger("N29");
    EXPECT_FALSE(CopyExists()) << "a new field";
}

TEST_F(RecoveryTest, ASavedMapHasNoCopy)
{
    Start();
    Enter();
    ClickAt(21, 53);
    ASSERT_TRUE(CopyExists());
    prompts_.answers = {Prompts::Answer::Yes};
    prompts_.saveAnswer = folder_.path() + QStringLiteral("/saved");
    Trigger("N8");
    EXPECT_TRUE(QFile::exists(folder_.path() + QStringLiteral("/saved.tsl")));
    EXPECT_FALSE(CopyExists());
}

// "Нет" gives the map up; a save dialog cancelled on the way out does not, so its copy stays.
TEST_F(RecoveryTest, LeavingWithNoRemovesTheCopyAndLeavingWithACancelledSaveKeepsIt)
{
    Start();
    Enter();
    ClickAt(21, 53);
    prompts_.answers = {Prompts::Answer::Yes};
    prompts_.saveAnswer = std::nullopt;
    Trigger("N24");
    EXPECT_FALSE(Form().Flags().EditorMode);
    EXPECT_TRUE(CopyExists());

    Enter();
    ClickAt(21, 53);
    ASSERT_TRUE(CopyExists());
    prompts_.answers = {Prompts::Answer::No};
    Trigger("N24");
    EXPECT_EQ(Messages(NotSaved), 2);
    EXPECT_FALSE(CopyExists());
}

// Closing the window, Esc twice and "Выход" all end the program normally: no copy is left.
TEST_F(RecoveryTest, EveryNormalEndRemovesTheCopy)
{
    const std::function<void(TForm1&)> ends[] = {
        [](TForm1& form) { form.close(); },
        [](TForm1& form) {
            form.FormKeyDown(TForm1::VkEscape);
            form.FormKeyDown(TForm1::VkEscape);
        },
        [](TForm1& form) { form.MenuItem(QStringLiteral("N30"))->trigger(); },
    };
    for (const auto& end : ends) {
        Start();
        Enter();
        ClickAt(21, 53);
        ASSERT_TRUE(CopyExists());
        Form().show();
        end(Form());
        EXPECT_FALSE(Form().isVisible());
        EXPECT_FALSE(CopyExists());
        Kill();
    }
}

// After a kill the next first entry asks; Yes brings back the grid, the name and the unsaved state.
TEST_F(RecoveryTest, YesAtTheFirstEntryRestoresTheMapAsUnsaved)
{
    WriteMapFile(QStringLiteral("castle.tsl"), {{1, 1, 2}});
    const QString castle = folder_.path() + QStringLiteral("/castle.tsl");
    Start();
    Enter();
    prompts_.openAnswer = castle;
    Trigger("N7");
    ClickAt(53, 81);
    const BallGrid painted = Editor.EditorField;
    ASSERT_TRUE(CopyExists());
    Kill();

    Start();
    Form();
    EXPECT_EQ(Messages(Question(QStringLiteral("castle.tsl"))), 0) << "asked before the editor was entered";
    prompts_.answers = {Prompts::Answer::Yes};
    Enter();
    EXPECT_EQ(Messages(Question(QStringLiteral("castle.tsl"))), 1);
    EXPECT_EQ(Balls(Editor.EditorField), 2);
    for (int c = 1; c <= FieldColumns; ++c)
        for (int r = 1; r <= EditorRows; ++r)
            EXPECT_EQ(Editor.EditorField[c][r].Present, painted[c][r].Present);
    EXPECT_EQ(Editor.EditorBallCount, 2);
    EXPECT_EQ(Form().MapFileName(), castle);
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Редактор карт [") + castle + QStringLiteral("]"));
    EXPECT_FALSE(Editor.EditorSaved);
    ExpectCopyOfTheField(castle, "the restored map");

    // Unsaved, so leaving asks; the question of the copy never comes again in this run.
    Trigger("N24");
    EXPECT_EQ(Messages(NotSaved), 2);
    Enter();
    EXPECT_EQ(Messages(Question(QStringLiteral("castle.tsl"))), 1);
}

TEST_F(RecoveryTest, NoAtTheFirstEntryDeletesTheCopy)
{
    Start();
    Enter();
    ClickAt(21, 53);
    Kill();

    Start();
    Enter();  // answered No
    EXPECT_EQ(Messages(Question(NoMapName)), 1);
    EXPECT_EQ(Balls(Editor.EditorField), 0);
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Редактор карт [*noname*]"));
    EXPECT_FALSE(CopyExists());
    Kill();

    Start();
    Enter();
    EXPECT_EQ(Messages(Question(NoMapName)), 1);
}

TEST_F(RecoveryTest, ACorruptCopyIsDroppedWithoutAWord)
{
    std::filesystem::create_directories(RecoveryFolder());
    std::vector<std::uint8_t> data = EncodeRecoveryCopy(BallGrid{}, "x");
    data[40] ^= 1;
    std::ofstream(CopyPath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    Start();
    Enter();
    EXPECT_TRUE(prompts_.shown.empty());
    EXPECT_TRUE(Form().Flags().EditorMode);
    EXPECT_FALSE(CopyExists());
}

// A copy left by a kill is the player's map until they are asked about it: a run that ends without
// entering the editor leaves it for the next one.
TEST_F(RecoveryTest, ACopyNotYetOfferedSurvivesEveryNormalEnd)
{
    Start();
    Enter();
    ClickAt(21, 53);
    ClickAt(53, 81);
    const std::optional<RecoveredMap> painted = CopyOnDisk();
    ASSERT_TRUE(painted);
    Kill();

    const std::function<void(TForm1&)> ends[] = {
        [](TForm1& form) { form.close(); }, [this](TForm1&) { Click(5); },  // "Выход"
    };
    for (const auto& end : ends) {
        Start();
        Form().show();
        end(Form());
        EXPECT_FALSE(Form().isVisible());
        app_->recovery.AtEnd();
        ASSERT_TRUE(CopyOnDisk());
        EXPECT_EQ(Balls(CopyOnDisk()->field), 2);
        Kill();
    }
    EXPECT_TRUE(prompts_.shown.empty());
    Start();
    prompts_.answers = {Prompts::Answer::Yes};
    Enter();
    EXPECT_EQ(Messages(Question(NoMapName)), 1);
    EXPECT_EQ(Balls(Editor.EditorField), 2);
}

// Escape or closing the question puts it off: the copy stays, the editor is not entered, and the
// question comes again. Only "Нет" deletes the copy.
TEST_F(RecoveryTest, AQuestionPutOffKeepsTheCopyForTheNextTime)
{
    Start();
    Enter();
    ClickAt(21, 53);
    Kill();

    Start();
    prompts_.answers = {Prompts::Answer::Cancel};
    Enter();
    ASSERT_EQ(Messages(Question(NoMapName)), 1);
    EXPECT_EQ(prompts_.shown.back().buttons, Prompts::Buttons::YesNoCancel);
    EXPECT_FALSE(Form().Flags().EditorMode);
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Orvanta"));
    EXPECT_TRUE(CopyExists());
    Form().close();
    app_->recovery.AtEnd();
    EXPECT_TRUE(CopyExists()) << "the end after a question put off";
    Kill();

    Start();
    prompts_.answers = {Prompts::Answer::Cancel, Prompts::Answer::No};
    Enter();
    EXPECT_FALSE(Form().Flags().EditorMode);
    Enter();
    EXPECT_EQ(Messages(Question(NoMapName)), 3);
    EXPECT_TRUE(Form().Flags().EditorMode);
    EXPECT_FALSE(CopyExists());
}

// The editor says once when its map has no copy any more, so that the player saves it.
TEST_F(RecoveryTest, ACopyThatCannotBeWrittenIsToldOnceInTheEditor)
{
    const QString told = QStringLiteral(
        "Резервная копия карты больше не сохраняется: если программа завершится аварийно, несохранённые "
        "изменения пропадут. Сохраните карту.");
    Start();
    Enter();
    ClickAt(21, 53);
    ASSERT_TRUE(CopyExists());
    {
        const FileSizeLimit full(1000);
        for (const int x : {53, 85, 117, 149}) {
            ClickAt(x, 53);
            copy_->Wait();
        }
    }
    EXPECT_EQ(Messages(told), 1);
    EXPECT_FALSE(CopyExists());
    ClickAt(181, 53);
    EXPECT_TRUE(CopyExists());
    EXPECT_EQ(Messages(told), 1);
}

// "Нет" to saving the map, asked when another play leaves a test play, gives the map up with its copy.
TEST_F(RecoveryTest, NoWhenANewPlayLeavesATestPlayRemovesTheCopy)
{
    Start();
    Enter();
    ClickAt(21, 53);
    ClickAt(53, 53);
    ASSERT_TRUE(CopyExists());
    Trigger("nTestPlay");
    ASSERT_TRUE(Form().Flags().TestPlay);
    Form().FormKeyDown(TForm1::VkEscape);
    Click(1);  // "Новая игра"
    Click(0);  // "Случайная карта", answered No
    EXPECT_EQ(Messages(NotSaved), 1);
    EXPECT_FALSE(Form().Flags().TestPlay);
    EXPECT_FALSE(CopyExists());
}

}  // namespace
