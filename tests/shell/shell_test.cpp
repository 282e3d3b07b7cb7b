// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/map_file.h"
#include "platform/data_files.h"
#include "scores/score_panel.h"
#include "shell_fixture.h"
#include "support/file_size_limit.h"

namespace {

// Exercises the main window as a whole: clicks, keys and timer calls go in through the form, and
// the flags, game state, menu, prompts and files are read back. A play is usually reached through
// the menus, with element 0 clicked twice for a random map, and the tests call Timer1Timer
// themselves so that ticks can be counted exactly. To end a play they set the finished and won
// flags by hand and step once, which lets the form notice the end. The groups that follow cover
// map files that cannot be played, tournaments, keyboard input, saving the scores on closing and
// the lifetime of the screens' pictures.
struct Flags {
    bool m, g, p, t, e;
};

// The values stand for main menu, game-type menu, paused, tournament and editor, in that order;
// paused is read from the game, not from the screen flags. In the main menu the game-type flag is
// set as well, so it reads {true, true, false, false, false}, while the game-type menu alone reads
// {false, true, false, false, false}.
void ExpectFlags(const ScreenFlags& flags, const GameDriveState& Game, const Flags& f)
{
    EXPECT_EQ(flags.MainMenuShown, f.m);
    EXPECT_EQ(flags.GameTypeMenuShown, f.g);
    EXPECT_EQ(Game.Paused, f.p);
    EXPECT_EQ(flags.TournamentMode, f.t);
    EXPECT_EQ(flags.EditorMode, f.e);
}

TEST_F(ShellTest, StartShowsTheStartTextUntilTheFirstActivation)
{
    // Built by hand because the fixture's Form() would activate the window at once and clear the
    // start text. Later calls of Form() find form_ set and return it as it is.
    form_ = std::make_unique<TestForm>(*app_);
    EXPECT_TRUE(Form().Flags().Starting);
    ExpectFlags(Form().Flags(), Game, {true, true, false, false, false});
    EXPECT_EQ(Menu.MenuCount, 6);
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Orvanta"));
    // Black with white text in the top-left corner only.
    const Bitmap& frame = form_->Frame();
    ASSERT_EQ(frame.Width(), 330);
    ASSERT_EQ(frame.Height(), 630);
    bool white = false;
    // Looks for any white pixel in the corner rather than a certain one, so the check does not
    // depend on the shapes of the font.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 120; ++x)
            white |= frame.Pixel(x, y) == 0xffffff;
    EXPECT_TRUE(white);
    EXPECT_EQ(frame.Pixel(200, 300), 0x000000u);

    form_->FormActivate();
    EXPECT_FALSE(Form().Flags().Starting);
    // Without new.bmp the player is told once, and the program goes on.
    EXPECT_EQ(Messages(QStringLiteral("Ошибка при открытии файла с рисунком.")), 1);
}

TEST_F(ShellTest, APlaySetUpBehindTheMenuIsNeverStepped)
{
    Form();
    EXPECT_FALSE(Form().PlayInFront());
    EXPECT_TRUE(Form().Timer1.isActive());
    const double angle = Game.GunAngle;
    Form().FormKeyDown(TForm1::VkLeft);
    Form().FormKeyDown(TForm1::VkUp);
    Form().FormMouseDown(TForm1::Button::Left, 10, 10);
    Form().FormMouseUp(TForm1::Button::Left, 10, 10);
    EXPECT_EQ(Game.GunAngle, angle);
    EXPECT_FALSE(Game.ShotFlying());
    // 300 ticks are more than the 250 after which a play in front fires by itself, so a play
    // stepped behind the menu would show a flying shot.
    for (int i = 0; i < 300; ++i)
        Form().Timer1Timer();
    EXPECT_FALSE(Game.ShotFlying());
    // The timer was active right after the start and has stopped by now, as there is nothing left
    // for it to step.
    EXPECT_FALSE(Form().Timer1.isActive());
    // P and Esc do nothing in the main menu.
    Form().FormKeyDown(TForm1::VkP);
    Form().FormKeyDown(TForm1::VkEscape);
    ExpectFlags(Form().Flags(), Game, {true, true, false, false, false});
}

TEST_F(ShellTest, MainMenuToGameTypeMenuAndBack)
{
    Click(0);
    ExpectFlags(Form().Flags(), Game, {false, true, false, false, false});
    EXPECT_EQ(Menu.MenuCount, 4);
    EXPECT_EQ(Menu.MenuItems[0].Caption, QStringLiteral("Случайная карта"));
    // Element 3 is the last of the four game types, the way back to the main menu.
    Click(3);
    ExpectFlags(Form().Flags(), Game, {true, true, false, false, false});
    EXPECT_EQ(Menu.MenuCount, 6);
}

TEST_F(ShellTest, ARandomPlayPausesAndResumes)
{
    Click(0);
    Click(0);
    ExpectFlags(Form().Flags(), Game, {false, false, false, false, false});
    EXPECT_TRUE(Form().PlayInFront());
    EXPECT_TRUE(Form().Timer1.isActive());
    EXPECT_EQ(Menu.MenuCount, 7);  // the pause menu waits behind the play

    for (int i = 0; i < 10; ++i)
        Form().Timer1Timer();
    // Kept to show that a pause neither resets nor advances the count towards the automatic shot.
    const int ticks = Shell.AutoFireTicks;
    Form().FormKeyDown(TForm1::VkEscape);
    ExpectFlags(Form().Flags(), Game, {false, false, true, false, false});
    EXPECT_FALSE(Form().Timer1.isActive());
    Form().FormKeyDown(TForm1::VkP);
    ExpectFlags(Form().Flags(), Game, {false, false, false, false, false});
    EXPECT_TRUE(Form().Timer1.isActive());
    EXPECT_EQ(Shell.AutoFireTicks, ticks);

    // Pause, then "Вернуться".
    Form().FormKeyDown(TForm1::VkPause);
    Click(0);
    ExpectFlags(Form().Flags(), Game, {false, false, false, false, false});
}

TEST_F(ShellTest, EscapeWhilePausedEndsTheProgram)
{
    Click(0);
    Click(0);
    // The window has to be shown first, or isVisible() would be false from the start and the last
    // check would prove nothing.
    Form().show();
    // The first Escape only pauses; the same key closes the window once the play is paused.
    Form().FormKeyDown(TForm1::VkEscape);
    EXPECT_TRUE(Form().isVisible());
    Form().FormKeyDown(TForm1::VkEscape);
    EXPECT_FALSE(Form().isVisible());
    // Closing wrote the score list.
    EXPECT_TRUE(QFile::exists(folder_.path() + QStringLiteral("/game.hs")));
}

TEST_F(ShellTest, ArrowKeysAndUpDriveTheGunOnlyInPlay)
{
    Click(0);
    Click(0);
    Form().FormKeyDown(TForm1::VkLeft);
    // The gun starts at 90 and a key press turns it by 5: one press left gives 85, and two presses
    // right from there give 95.
    EXPECT_EQ(Game.GunAngle, 85);
    Form().FormKeyDown(TForm1::VkRight);
    Form().FormKeyDown(TForm1::VkRight);
    EXPECT_EQ(Game.GunAngle, 95);
    // Brings the automatic count above zero, so that the zero after the shot shows a reset.
    for (int i = 0; i < 17; ++i)
        Form().Timer1Timer();
    Form().FormKeyDown(TForm1::VkUp);
    EXPECT_TRUE(Game.ShotFlying());
    EXPECT_EQ(Shell.AutoFireTicks, 0);
}

TEST_F(ShellTest, TheAutomaticShotComesOnTheTwoHundredFiftiethTick)
{
    Click(0);
    Click(0);
    // Stops one tick short, so the test pins the exact tick: 249 launches nothing, and the next
    // one fires and sets the count back to zero.
    for (int i = 0; i < 249; ++i)
        Form().Timer1Timer();
    EXPECT_FALSE(Game.ShotFlying());
    EXPECT_EQ(Shell.AutoFireTicks, 249);
    Form().Timer1Timer();
    EXPECT_TRUE(Game.ShotFlying());
    EXPECT_EQ(Shell.AutoFireTicks, 0);
}

TEST_F(ShellTest, AMousePressFiresAndResetsTheAutomaticCount)
{
    Click(0);
    Click(0);
    for (int i = 0; i < 100; ++i)
        Form().Timer1Timer();
    Form().FormMouseDown(TForm1::Button::Right, 100, 100);
    Form().FormMouseUp(TForm1::Button::Right, 100, 100);
    EXPECT_TRUE(Game.ShotFlying());
    EXPECT_EQ(Shell.AutoFireTicks, 0);
    // A press during the flight launches nothing but still resets the count.
    for (int i = 0; i < 3; ++i)
        Form().Timer1Timer();
    // A copy taken before the second press, to compare with the shot afterwards.
    const tBall shot = Game.Shot;
    Form().FormMouseDown(TForm1::Button::Left, 100, 100);
    EXPECT_EQ(Shell.AutoFireTicks, 0);
    EXPECT_EQ(Game.Shot.Color, shot.Color);
    // The three ticks have brought the shot to 15; a press that launched anew would have disturbed
    // this progress.
    EXPECT_EQ(Game.MoveUnits, 15);
}

TEST_F(ShellTest, TheGunFollowsTheMouseHorizontally)
{
    Click(0);
    Click(0);
    const QRect outer = Form().frameGeometry();
    // The turn is measured from the form's own centre, so the cursor is placed relative to it and
    // not to an absolute screen position.
    const int centreX = outer.left() + Form().CursorCentreX();
    desktop_.cursor = QPoint(centreX + 7, outer.top() + 40);
    Form().Timer2Timer();
    // One pixel sideways is one degree: 90 + 7 = 97, and the 40 pixels from the top have no
    // effect.
    EXPECT_EQ(Game.GunAngle, 97);
    // The cursor is put back in the middle of the window.
    EXPECT_EQ(desktop_.cursor, QPoint(outer.left() + outer.width() / 2, outer.top() + outer.height() / 2));

    desktop_.cursor = QPoint(desktop_.cursor.x(), desktop_.cursor.y() + 50);
    Form().Timer2Timer();
    EXPECT_EQ(Game.GunAngle, 97);

    desktop_.cursor = QPoint(desktop_.cursor.x() - 20, desktop_.cursor.y());
    Form().Timer2Timer();
    // The cursor was put back in the middle, so its distance is counted anew from there: 97 - 20 =
    // 77.
    EXPECT_EQ(Game.GunAngle, 77);

    // Another application active: the gun stays and the cursor is free.
    Form().active = false;
    desktop_.cursor = QPoint(desktop_.cursor.x() + 30, desktop_.cursor.y());
    // Counts the form's moves of the cursor; comparing the position alone would miss a move to the
    // same place.
    const int moves = desktop_.cursorMoves;
    Form().Timer2Timer();
    EXPECT_EQ(Game.GunAngle, 77);
    EXPECT_EQ(desktop_.cursorMoves, moves);
}

TEST_F(ShellTest, TheCursorTimerTracksTheMenuElementUnderTheCursor)
{
    Form();
    const QPoint origin = Form().mapToGlobal(QPoint(0, 0));
    // An inactive window leaves the cursor where the test puts it, while the element under it is
    // still tracked.
    Form().active = false;
    desktop_.cursor = origin + QPoint(100, 120);
    Form().Timer2Timer();
    EXPECT_EQ(Form().HoverItem(), 0);
    desktop_.cursor = origin + QPoint(100, 170);  // the gap between two elements
    Form().Timer2Timer();
    EXPECT_EQ(Form().HoverItem(), -1);
    desktop_.cursor = origin + QPoint(100, 500);  // the sixth place: "Выход" is the last of six
    Form().Timer2Timer();
    EXPECT_EQ(Form().HoverItem(), -1);
    // This point is on the last of the six elements, index 5, so the point at 500 lay below the
    // whole menu.
    desktop_.cursor = origin + QPoint(100, 440);
    Form().Timer2Timer();
    EXPECT_EQ(Form().HoverItem(), 5);
}

TEST_F(ShellTest, AWonPlayBringsTheNameEntryPanel)
{
    Click(0);
    Click(0);
    Game.Score = 321;
    Game.GameWon = true;
    Game.GameFinishing = true;
    // The end of the play is set directly instead of played out; the next timer step picks it up.
    Game.GameFinished = true;
    Form().Timer1Timer();
    ExpectFlags(Form().Flags(), Game, {true, true, false, false, false});
    EXPECT_EQ(Menu.MenuCount, 6);
    EXPECT_FALSE(Form().Timer1.isActive());
    // Visibility is asked relative to the form because the form itself is not shown here, and
    // isVisible() would be false for any child.
    EXPECT_TRUE(Form().Panel1->isVisibleTo(&Form()));
    EXPECT_TRUE(Form().Panel1->isEnabled());
    // The panel sits in the middle of the 330 by 630 picture with halves dropped: (330 - 233) / 2
    // gives 48 and (630 - 97) / 2 gives 266.
    EXPECT_EQ(Form().Panel1->geometry(), QRect(48, 266, 233, 97));
    EXPECT_EQ(Form().Panel1->Label2->text(), QStringLiteral("Ваш счёт: 321"));
    EXPECT_EQ(Messages(QStringLiteral("Вы проиграли!!!")), 0);

    // Starting a new play hides it again.
    Click(0);
    Click(0);
    EXPECT_FALSE(Form().Panel1->isVisibleTo(&Form()));
}

TEST_F(ShellTest, ALostPlaySaysSo)
{
    Click(0);
    Click(0);
    Game.GameWon = false;
    Game.GameFinishing = true;
    Game.GameFinished = true;
    Form().Timer1Timer();
    ExpectFlags(Form().Flags(), Game, {true, true, false, false, false});
    EXPECT_FALSE(Form().Panel1->isVisibleTo(&Form()));
    // The next line reads the last message, so the test must stop here if there is none.
    ASSERT_EQ(Messages(QStringLiteral("Вы проиграли!!!")), 1);
    EXPECT_EQ(prompts_.shown.back().caption, QStringLiteral("Orvanta"));
}

TEST_F(ShellTest, PlayFromAChosenFile)
{
    WriteMapFile(QStringLiteral("one.tsl"), {{1, 1, 3}, {2, 1, 3}});
    prompts_.openAnswer = folder_.path() + QStringLiteral("/one.tsl");
    Click(0);
    Click(1);
    ExpectFlags(Form().Flags(), Game, {false, false, false, false, false});
    ASSERT_EQ(prompts_.openRequests.size(), 1u);
    // The dialog gets the file filter and a suggested name; the answer set above is what it
    // returns.
    EXPECT_EQ(prompts_.openRequests[0].first, QStringLiteral("Tessalies|*.tsl"));
    EXPECT_EQ(prompts_.openRequests[0].second, QStringLiteral("level1.tsl"));
    // The count is two more than the file's balls of that colour: two balls give 4 here, and in
    // the tournament tests one ball gives 3 and three give 5.
    EXPECT_EQ(Game.ColorCount[3], 4);
    EXPECT_EQ(Form().MapFileName(), prompts_.openAnswer);
}

TEST_F(ShellTest, CancellingTheFileDialogKeepsTheGameTypeMenu)
{
    Click(0);
    // No answer has been set for the file dialog, which counts as cancelling it.
    Click(1);
    ExpectFlags(Form().Flags(), Game, {false, true, false, false, false});
    EXPECT_EQ(Menu.MenuCount, 4);
}

TEST_F(ShellTest, AnEmptyMapFileIsRefused)
{
    WriteMapFile(QStringLiteral("empty.tsl"), {});
    prompts_.openAnswer = folder_.path() + QStringLiteral("/empty.tsl");
    Click(0);
    Click(1);
    ExpectFlags(Form().Flags(), Game, {false, true, false, false, false});
    EXPECT_EQ(Menu.MenuCount, 4);
    EXPECT_EQ(Messages(QStringLiteral("В карте «empty.tsl» нет ни одного шарика, играть на ней нельзя.")), 1);
    // A play wrongly started on an empty field would soon be reported as lost, so a few ticks are
    // run before that message is ruled out.
    for (int i = 0; i < 5; ++i)
        Form().Timer1Timer();
    EXPECT_EQ(Messages(QStringLiteral("Вы проиграли!!!")), 0);
}

// A file with a ball of colour 6: the reader refuses it whole.
void WriteBadColourMap(const QString& path)
{
    // The file has the full MapFileSize, so its length gives the reader no reason to refuse it and
    // the ball's colour alone decides.
    QByteArray data(MapFileSize, '\0');
    data[32] = 1;
    data[36] = 6;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// A map that cannot be read never starts a play, whatever field the last play left behind: the
// game-type menu stays with the reader's one message, and the map in hand is still the last one.
TEST_F(ShellTest, AMapThatCannotBeReadFromFileStartsNoPlay)
{
    const QString refused =
        QStringLiteral("Файл карты «noread.tsl» повреждён: у шарика неизвестный цвет. Карта не загружена.");
    WriteBadColourMap(folder_.path() + QStringLiteral("/noread.tsl"));
    // The first pass leaves the field of the program as it is, the second empties it, because the
    // refusal must not depend on what the field happens to hold.
    for (const bool emptyBefore : {false, true}) {
        // Cleared on each pass, so the count of exactly one message holds for both passes.
        prompts_.shown.clear();
        if (emptyBefore)
            Game.Field = BallGrid{};
        prompts_.openAnswer = folder_.path() + QStringLiteral("/noread.tsl");
        Click(0);
        Click(1);
        ExpectFlags(Form().Flags(), Game, {false, true, false, false, false});
        EXPECT_EQ(Menu.MenuCount, 4);
        EXPECT_EQ(Form().ScreenInFront(), TForm1::Screen::Menu);
        EXPECT_FALSE(Form().PlayInFront());
        // A refused map must not leave its name behind; no map has been loaded before, so the name
        // is still the initial one.
        EXPECT_EQ(Form().MapFileName(), NoMapName);
        for (int i = 0; i < 5; ++i)
            Form().Timer1Timer();
        EXPECT_EQ(Messages(refused), 1);
        EXPECT_EQ(
            Messages(QStringLiteral("В карте «noread.tsl» нет ни одного шарика, играть на ней нельзя.")), 0);
        EXPECT_EQ(Messages(QStringLiteral("Вы проиграли!!!")), 0);
        // Returns to the main menu, where the Click(0) of the next pass means a new game again.
        Click(3);  // "Вернуться"
    }
}

TEST_F(ShellTest, ATournamentReportsAMapThatCannotBeReadAndGoesOn)
{
    WriteBadColourMap(folder_.path() + QStringLiteral("/a.tsl"));
    WriteMapFile(QStringLiteral("b.tsl"), {{3, 1, 4}});
    WriteBadColourMap(folder_.path() + QStringLiteral("/c.tsl"));
    Click(0);
    // Element 2 of the game types starts the tournament, which takes the folder's maps in the
    // order of their names.
    Click(2);
    EXPECT_EQ(Messages(QStringLiteral(
                  "Файл карты «a.tsl» повреждён: у шарика неизвестный цвет. Карта не загружена.")),
              1);
    // The unreadable first map is reported and passed over within the same click, so the second
    // one is already in play.
    EXPECT_EQ(Form().MapFileName(), QStringLiteral("b.tsl"));
    EXPECT_TRUE(Form().PlayInFront());
    EXPECT_EQ(Game.ColorCount[4], 3);
    // The last map is refused too: the tournament is over and no play follows.
    Game.GameFinishing = Game.GameFinished = true;
    Game.GameWon = false;
    Form().Timer1Timer();
    EXPECT_EQ(Messages(QStringLiteral(
                  "Файл карты «c.tsl» повреждён: у шарика неизвестный цвет. Карта не загружена.")),
              1);
    // With no map left the flow ends in the game-type menu, not in the main menu as after an
    // ordinary lost play.
    ExpectFlags(Form().Flags(), Game, {false, true, false, false, false});
    EXPECT_FALSE(Form().PlayInFront());
    EXPECT_EQ(Messages(QStringLiteral("В карте «c.tsl» нет ни одного шарика, играть на ней нельзя.")), 0);
    EXPECT_EQ(Messages(QStringLiteral("Вы проиграли!!!")), 0);
}

TEST_F(ShellTest, ANamedPipeChosenAsAMapIsRefusedWithoutWaiting)
{
    // A pipe without a writer holds an ordinary open for ever; the alarm ends a test that waits.
    ::alarm(30);
    // encodeName turns the path into the bytes the file system uses, since mkfifo takes no
    // QString.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder_.path() + QStringLiteral("/pipe.tsl")).constData(), 0644), 0);
    prompts_.openAnswer = folder_.path() + QStringLiteral("/pipe.tsl");
    Click(0);
    Click(1);
    ::alarm(0);
    EXPECT_EQ(Messages(QStringLiteral("Ошибка при открытие файла.")), 1);
}

TEST_F(ShellTest, ATournamentPassesANamedPipeWithoutWaiting)
{
    ::alarm(30);
    WriteMapFile(QStringLiteral("a.tsl"), {{1, 1, 0}});
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder_.path() + QStringLiteral("/b.tsl")).constData(), 0644), 0);
    WriteMapFile(QStringLiteral("c.tsl"), {{1, 1, 2}, {2, 1, 2}, {3, 1, 2}});
    Click(0);
    Click(2);
    // One ball of colour 0 on the first map gives 3, which shows that this map is the one in play.
    EXPECT_EQ(Game.ColorCount[0], 3);
    // The pipe is no map file: the tournament goes from the first map straight to the last.
    Game.GameFinishing = Game.GameFinished = true;
    Game.GameWon = false;
    Form().Timer1Timer();
    ::alarm(0);
    // Three balls of colour 2 give 5, so the last map is in play, and the pipe has caused no
    // message.
    EXPECT_EQ(Game.ColorCount[2], 5);
    EXPECT_EQ(Messages(QStringLiteral("Ошибка при открытие файла.")), 0);
}

TEST_F(ShellTest, ATournamentCarriesTheScoreOverThreeMaps)
{
    WriteMapFile(QStringLiteral("a.tsl"), {{1, 1, 0}});
    WriteMapFile(QStringLiteral("b.tsl"), {{1, 1, 1}, {2, 1, 1}});
    WriteMapFile(QStringLiteral("c.tsl"), {{1, 1, 2}, {2, 1, 2}, {3, 1, 2}});
    Click(0);
    Click(2);
    ExpectFlags(Form().Flags(), Game, {false, false, false, true, false});
    EXPECT_EQ(Game.Score, 0);
    EXPECT_EQ(Game.ColorCount[0], 3);

    // The first map is lost: the next follows at once with the score carried on.
    Game.Score = 120;
    Game.GameFinishing = Game.GameFinished = true;
    Game.GameWon = false;
    Form().Timer1Timer();
    ExpectFlags(Form().Flags(), Game, {false, false, false, true, false});
    EXPECT_EQ(Game.Score, 120);
    EXPECT_EQ(Game.ColorCount[1], 4);
    // The chances are at 3 on the new map, while the score is carried over.
    EXPECT_EQ(Game.Chances, 3);
    // A loss in the middle of a tournament moves on without the message of a lost play.
    EXPECT_EQ(Messages(QStringLiteral("Вы проиграли!!!")), 0);

    Game.Score = 200;
    Game.GameFinishing = Game.GameFinished = true;
    Game.GameWon = true;
    Form().Timer1Timer();
    ExpectFlags(Form().Flags(), Game,
                {false, false, false, false, false});  // the last map is played like a single one
    EXPECT_EQ(Game.Score, 200);
    EXPECT_EQ(Game.ColorCount[2], 5);

    Game.Score = 260;
    Game.GameFinishing = Game.GameFinished = true;
    Game.GameWon = true;
    Form().Timer1Timer();
    ExpectFlags(Form().Flags(), Game, {true, true, false, false, false});
    // The score panel comes only after the last map, with the total carried through all three.
    EXPECT_TRUE(Form().Panel1->isVisibleTo(&Form()));
    EXPECT_EQ(Form().Panel1->Label2->text(), QStringLiteral("Ваш счёт: 260"));
}

TEST_F(ShellTest, ATournamentOfOneMapIsASinglePlay)
{
    WriteMapFile(QStringLiteral("only.tsl"), {{1, 1, 0}});
    // A score left from before must not leak into the new play, which begins at 0.
    Game.Score = 999;
    Click(0);
    Click(2);
    ExpectFlags(Form().Flags(), Game, {false, false, false, false, false});
    EXPECT_EQ(Game.Score, 0);
    // The search through the folder has to be closed once its last map is taken, even when that is
    // also the first.
    EXPECT_FALSE(Shell.TournamentSearch.open);
}

TEST_F(ShellTest, ATournamentWithoutMapFilesDoesNothing)
{
    // A folder whose name ends like a map file and a hidden map file are both no maps, so the
    // tournament finds nothing to play.
    QDir().mkdir(QStringLiteral("folder.tsl"));
    WriteMapFile(QStringLiteral(".hidden.tsl"), {{1, 1, 0}});
    Click(0);
    Click(2);
    ExpectFlags(Form().Flags(), Game, {false, true, false, false, false});
    EXPECT_EQ(Menu.MenuCount, 4);
}

TEST_F(ShellTest, ATournamentPlaysTheInstalledMapsOnlyWhenTheFolderHasNone)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // Replaced before the tournament is started, so that its search for installed maps looks in
    // this folder.
    data_ = DataFolders(data.path());
    BallGrid grid{};
    grid[1][1].Present = grid[2][1].Present = true;
    grid[1][1].Color = grid[2][1].Color = 4;
    // Written in reverse order, so that level1 coming first below is due to sorting and not to the
    // order of creation.
    for (const char* name : {"level2.tsl", "level1.tsl"})
        ASSERT_TRUE(WriteMap(grid, data.filePath(QString::fromLatin1(name)).toStdString(), messages_));

    Click(0);
    Click(2);
    ExpectFlags(Form().Flags(), Game, {false, false, false, true, false});
    // An installed map is named by its full path, while a map from the current folder goes by its
    // bare file name.
    EXPECT_EQ(Form().MapFileName(), data.filePath(QStringLiteral("level1.tsl")));
    EXPECT_EQ(Game.ColorCount[4], 4);

    // A map file of the folder's own replaces the installed ones.
    Form().FormKeyDown(TForm1::VkEscape);
    // In the pause menu element 1 is a new game; this leads to the game types, where element 2
    // starts a tournament again.
    Click(1);
    WriteMapFile(QStringLiteral("mine.tsl"), {{1, 1, 0}});
    Click(2);
    EXPECT_EQ(Form().MapFileName(), QStringLiteral("mine.tsl"));
    // One map of the folder's own makes a single play; had the installed maps been added to it,
    // the tournament mode would be on.
    EXPECT_FALSE(Form().Flags().TournamentMode);
    // The installed folder must be left exactly as it was, with no file added or removed.
    EXPECT_EQ(QDir(data.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("level1.tsl"), QStringLiteral("level2.tsl")}));
}

TEST_F(ShellTest, NewGameFromThePauseMenuEndsTheTournament)
{
    WriteMapFile(QStringLiteral("a.tsl"), {{1, 1, 0}});
    WriteMapFile(QStringLiteral("b.tsl"), {{1, 1, 1}});
    Click(0);
    Click(2);
    ASSERT_TRUE(Form().Flags().TournamentMode);
    Form().FormKeyDown(TForm1::VkEscape);
    Click(1);
    // The paused flag stays set although the game types are in front and the tournament is over,
    // because the play behind has not been replaced yet.
    ExpectFlags(Form().Flags(), Game, {false, true, true, false, false});
    EXPECT_FALSE(Shell.TournamentSearch.open);
    EXPECT_EQ(Menu.MenuCount, 4);
    // Esc now ends the program, as the paused play is still paused behind the menu.
    Form().show();
    Form().FormKeyDown(TForm1::VkEscape);
    EXPECT_FALSE(Form().isVisible());
}

TEST_F(ShellTest, AModalWindowFromThePauseMenuKeepsThePlayPaused)
{
    QDialog rules;
    // Only the window for the rules is given, as the pause menu's element 4 opens that one.
    Form().SetModalWindows(nullptr, &rules, nullptr);
    Click(0);
    Click(0);
    Form().FormKeyDown(TForm1::VkEscape);
    // Queued before the click because the modal window blocks the test while it is open; the timer
    // fires in the window's own event loop and closes it.
    QTimer::singleShot(0, &rules, &QDialog::accept);
    Click(4);
    EXPECT_EQ(rules.result(), QDialog::Accepted);  // it was shown, and closed
    ExpectFlags(Form().Flags(), Game, {false, false, true, false, false});
    EXPECT_EQ(Menu.MenuCount, 7);
    EXPECT_FALSE(Form().Timer1.isActive());
}

TEST_F(ShellTest, TheEditorIsRefusedInFullScreen)
{
    Shell.FullScreen = true;
    Click(1);
    EXPECT_EQ(Messages(QStringLiteral("Редактор карт в полноэкранном режиме не работает")), 1);
    ExpectFlags(Form().Flags(), Game, {true, true, false, false, false});
}

TEST_F(ShellTest, FunctionKeysNeverPauseThePlay)
{
    Click(0);
    Click(0);
    for (Qt::Key key : {Qt::Key_F1, Qt::Key_F6, Qt::Key_F10}) {
        // Sent as real Qt events instead of calling FormKeyDown, so the translation from Qt's keys
        // to the form's own codes is tested too.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&Form(), &press);
    }
    EXPECT_FALSE(Game.Paused);
    // Shows that events sent this way do arrive, so the missing pause above is not just a lost
    // event.
    QKeyEvent p(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier);
    QApplication::sendEvent(&Form(), &p);
    EXPECT_TRUE(Game.Paused);
}

TEST_F(ShellTest, KeysTypedIntoTheNameBoxAreNotGameInput)
{
    Click(0);
    Click(0);
    Game.GameWon = true;
    Game.GameFinishing = Game.GameFinished = true;
    Form().Timer1Timer();
    Form().show();
    Form().Panel1->Edit1->setFocus();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Qt hands a key that a widget does not accept on to its parents, so an Escape typed in the
    // box could reach the window; it must neither close it nor change the screen.
    QApplication::sendEvent(Form().Panel1->Edit1, &esc);
    EXPECT_TRUE(Form().isVisible());
    ExpectFlags(Form().Flags(), Game, {true, true, false, false, false});
}

TEST_F(ShellTest, ThePauseKeyOfARussianLayoutPausesToo)
{
    Click(0);
    Click(0);
    // On a Russian layout the P key types "з"; the window sees no Latin key code for it.
    QKeyEvent ze(QEvent::KeyPress, 0x0437, Qt::NoModifier, QStringLiteral("з"));
    QApplication::sendEvent(&Form(), &ze);
    EXPECT_TRUE(Game.Paused);
    // The capital letter has another code and must work as well: the small one paused the play,
    // this one resumes it.
    QKeyEvent capitalZe(QEvent::KeyPress, 0x0417, Qt::ShiftModifier, QStringLiteral("З"));
    QApplication::sendEvent(&Form(), &capitalZe);
    EXPECT_FALSE(Game.Paused);
}

TEST_F(ShellTest, ATournamentSkipsAMapWithoutBalls)
{
    WriteMapFile(QStringLiteral("a.tsl"), {});
    WriteMapFile(QStringLiteral("b.tsl"), {{3, 1, 4}});
    Click(0);
    Click(2);
    EXPECT_EQ(Messages(QStringLiteral("В карте «a.tsl» нет ни одного шарика, играть на ней нельзя.")), 1);
    EXPECT_EQ(Form().MapFileName(), QStringLiteral("b.tsl"));
    // The tournament flag is already off because the second map is also the last, and the last map
    // is played like a single one.
    ExpectFlags(Form().Flags(), Game, {false, false, false, false, false});
    // Confirms that the field holds the second map's ball, given to the file as column 3, row 1.
    EXPECT_TRUE(Game.Field[3][1].Present);
    EXPECT_TRUE(Form().PlayInFront());
}

// Which screen is in front follows from the flags alone, in this order.
TEST_F(ShellTest, TheFlagsDecideTheScreenInFront)
{
    using S = TForm1::Screen;
    // The paused value is kept apart from the flags when passed on, since it belongs to the game
    // and not to ScreenFlags.
    struct Case {
        bool starting, m, g, p, e;
        S screen;
    };
    // The rows show the precedence: the start text beats everything, then comes a shown menu, even
    // over the editor. A pause brings a menu over a play but leaves the editor in front, and with
    // nothing set the play is in front.
    const Case cases[] = {
        {true, true, true, false, false, S::StartText}, {false, true, true, false, false, S::Menu},
        {false, false, true, false, false, S::Menu},    {false, false, false, true, false, S::Menu},
        {false, false, true, true, true, S::Menu},      {false, false, false, true, true, S::Editor},
        {false, false, false, false, true, S::Editor},  {false, false, false, false, false, S::Play},
    };
    for (const Case& c : cases) {
        ScreenFlags flags;
        flags.Starting = c.starting;
        flags.MainMenuShown = c.m;
        flags.GameTypeMenuShown = c.g;
        flags.EditorMode = c.e;
        // The flags are printed on a failure, as the loop would not tell which row was wrong.
        EXPECT_EQ(ScreenFlow::ScreenFor(flags, c.p), c.screen) << c.starting << c.m << c.g << c.p << c.e;
    }
}

// A full disk at close: the message says so, the window stays, and the list keeps every entry,
// so that a second close can still save it.
TEST_F(ShellTest, AFailedWriteOfTheScoresAtCloseKeepsTheWindowAndTheList)
{
    Form().show();
    for (int i = 0; i < 12; ++i)
        HighScores.InsertScore({QStringLiteral("p%1").arg(i), 100 * i});
    {
        // The braces end the limit before the second close, so that close can write the file in
        // full.
        FileSizeLimit limit(100);
        Form().close();
    }
    EXPECT_TRUE(Form().isVisible());
    // The entries must survive the failed write, since the second close saves them from this same
    // list.
    EXPECT_EQ(HighScores.ScoreList.size(), 12u);
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_TRUE(
        prompts_.shown.back().text.startsWith(QStringLiteral("Не удалось сохранить список результатов")));
    // No cut-off file may remain that a later start could take for the score list.
    EXPECT_FALSE(QFile::exists(folder_.path() + QStringLiteral("/game.hs")));
    Form().close();
    EXPECT_FALSE(Form().isVisible());
    QFile saved(folder_.path() + QStringLiteral("/game.hs"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Records have a fixed size, so the file's length shows that all twelve entries were written.
    EXPECT_EQ(saved.size(), 12 * ScoreRecordSize);
}

// The score folder cannot be made (a file stands where it should be): a won score is not lost
// without a word. The message names the folder and the reason, the window stays, and once the
// place is free a second close saves the list. Choosing to leave without it ends the program.
TEST_F(ShellTest, AScoreFolderThatCannotBeMadeIsReportedAtCloseAndTheWindowStays)
{
    const QString blocker = folder_.path() + QStringLiteral("/data");
    const QString scores = blocker + QStringLiteral("/orvanta");
    // Opening the file for writing creates it empty; it closes again when the temporary object
    // goes.
    QFile(blocker).open(QIODevice::WriteOnly);
    HighScores.FolderOverride = scores;
    Form().show();
    HighScores.InsertScore({QStringLiteral("Иван"), 120});
    // Messages may have been shown before, such as the one about the picture at activation, so the
    // checks count from here.
    const std::size_t before = prompts_.shown.size();
    Form().close();
    EXPECT_TRUE(Form().isVisible());
    ASSERT_EQ(prompts_.shown.size(), before + 1);
    EXPECT_TRUE(
        prompts_.shown.back().text.contains(QStringLiteral("«%1»: путь проходит не через папку").arg(scores)))
        << prompts_.shown.back().text.toStdString();

    // Yes is the answer to the question of leaving without saving; the window then closes and the
    // score folder is still not made.
    prompts_.answers = {Prompts::Answer::Yes};
    Form().close();
    EXPECT_FALSE(Form().isVisible());
    EXPECT_FALSE(QFileInfo::exists(scores));

    // Shown once more after leaving, since the list is still in memory and can be saved when the
    // blocking file is gone.
    Form().show();
    ASSERT_TRUE(QFile::remove(blocker));
    Form().close();
    EXPECT_FALSE(Form().isVisible());
    // One message for each of the two failed closes; the third one saved without asking.
    EXPECT_EQ(prompts_.shown.size(), before + 2);
    // The file holds exactly one record, the entry inserted before the first failed close.
    EXPECT_EQ(QFileInfo(scores + QStringLiteral("/game.hs")).size(), ScoreRecordSize);
}

}  // namespace

// Each screen's own picture takes room only while it can be seen: the menu's goes when a play or
// the editor comes in front and is composed anew when a menu comes back; the play's come with the
// first play.
TEST_F(ShellTest, ScreensKeepTheirPicturesOnlyWhileTheyCanBeSeen)
{
    // The menu's picture is made on this timer and not when the menu comes in front, so a call is
    // needed before looking for it.
    Form().Timer2Timer();
    EXPECT_FALSE(Menu.MenuBitmap.IsEmpty());
    EXPECT_TRUE(Graphics.PlayBuffer.IsEmpty());
    EXPECT_TRUE(Graphics.StaticLayer.IsEmpty());

    Click(1);  // "Редактор карт"
    ASSERT_TRUE(Form().Flags().EditorMode);
    EXPECT_TRUE(Menu.MenuBitmap.IsEmpty());
    EXPECT_TRUE(Graphics.PlayBuffer.IsEmpty());
    // Leaves the editor; the menu is in front at once, but its picture returns only with the next
    // timer call.
    Form().N24Click();
    ASSERT_EQ(Form().ScreenInFront(), TForm1::Screen::Menu);
    Form().Timer2Timer();
    EXPECT_FALSE(Menu.MenuBitmap.IsEmpty());

    Click(0);  // "Новая игра"
    Click(0);  // "Случайная карта"
    ASSERT_TRUE(Form().PlayInFront());
    EXPECT_TRUE(Menu.MenuBitmap.IsEmpty());
    // Both pictures were still empty while the editor was open, so it is the play that creates
    // them.
    EXPECT_FALSE(Graphics.PlayBuffer.IsEmpty());
    EXPECT_FALSE(Graphics.StaticLayer.IsEmpty());

    // The pause menu is composed again, over the play's pictures, which stay.
    Form().FormKeyDown(TForm1::VkEscape);
    ASSERT_EQ(Form().ScreenInFront(), TForm1::Screen::Menu);
    Form().Timer2Timer();
    EXPECT_FALSE(Menu.MenuBitmap.IsEmpty());
    // The corner pixel agrees with the window's frame, which ties the new picture to what is
    // actually shown.
    EXPECT_EQ(Menu.MenuBitmap.Pixel(0, 0), Form().Frame().Pixel(0, 0));
    EXPECT_FALSE(Graphics.PlayBuffer.IsEmpty());
}
