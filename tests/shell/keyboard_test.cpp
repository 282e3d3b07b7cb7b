// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

#include "shell_fixture.h"

#include "editor/map_editor.h"
#include "palette/tform2.h"
#include "render/editor_screen.h"
#include "scores/score_panel.h"

namespace {

// A modal window that only counts how often it was opened.
class CountingDialog : public QDialog {
public:
    int exec() override
    {
        ++opened;
        return Accepted;
    }
    int opened = 0;
};

// One key as the keyboard sends it.
struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

const Press Down{Qt::Key_Down};
const Press Up{Qt::Key_Up};
const Press Tab{Qt::Key_Tab};
const Press ShiftTab{Qt::Key_Backtab, Qt::ShiftModifier};
const Press Home{Qt::Key_Home};
const Press End{Qt::Key_End};
const Press Enter{Qt::Key_Enter, Qt::KeypadModifier};
const Press Return{Qt::Key_Return};
const Press Space{Qt::Key_Space};
const Press Escape{Qt::Key_Escape};

using Kind = ScreenFlow::MenuKind;

class KeyboardTest : public ShellTest {
protected:
    void SetUp() override { ShellTest::SetUp(); }

    void TearDown() override
    {
        form_.reset();
        ShellTest::TearDown();
    }

    void Keys(const std::vector<Press>& presses, QWidget* target = nullptr)
    {
        for (const Press& p : presses)
            QTest::keyClick(target ? target : &Form(), p.key, p.modifiers);
    }

    // Shows the window and makes it the active one, as the keys of a real keyboard need.
    bool Activate()
    {
        Form().show();
        QApplication::setActiveWindow(&Form());
        return QTest::qWaitForWindowActive(&Form());
    }

    // Brings a menu in front the way a mouse user does; the pause menu only a key opens.
    void Reach(Kind kind)
    {
        Form().SetModalWindows(&about_, &rules_, &scores_);
        if (kind == Kind::Main)
            return;
        Click(0);
        if (kind == Kind::GameType)
            return;
        Click(0);
        Keys({Escape});
    }

    // What an element did: the screen and menu in front, the modal windows opened, the flags.
    struct Outcome {
        ScreenFlow::Screen screen;
        Kind menu;
        int about, rules, scores;
        bool editor, paused;
        int opens;
        bool operator==(const Outcome&) const = default;
    };
    Outcome Now() const
    {
        return {form_->ScreenInFront(),
                form_->Flags().MainMenuShown                             ? Kind::Main
                    : (!form_->Flags().GameTypeMenuShown && Game.Paused) ? Kind::Pause
                                                                         : Kind::GameType,
                about_.opened,
                rules_.opened,
                scores_.opened,
                form_->Flags().EditorMode,
                Game.Paused,
                static_cast<int>(prompts_.openRequests.size())};
    }

    void Restart()
    {
        NewProgram();
        about_.opened = rules_.opened = scores_.opened = 0;
        prompts_.openRequests.clear();
    }

    QAction* Item(const char* name) { return Form().MenuItem(QString::fromLatin1(name)); }

    CountingDialog about_, rules_, scores_;
};

struct HighlightCase {
    const char* name;
    Kind menu;
    std::vector<Press> keys;
    int highlight;
};

class MenuHighlight : public KeyboardTest, public testing::WithParamInterface<HighlightCase> {};

const HighlightCase HighlightCases[] = {
    // The main menu at start looks as always: the first Down or Tab takes the first, the first Up the last.
    {"MainUntouched", Kind::Main, {}, -1},
    {"MainDown", Kind::Main, {Down}, 0},
    {"MainTab", Kind::Main, {Tab}, 0},
    {"MainUp", Kind::Main, {Up}, 5},
    {"MainShiftTab", Kind::Main, {ShiftTab}, 5},
    {"MainDownThrice", Kind::Main, {Down, Down, Down}, 2},
    {"MainWrapsForward", Kind::Main, {End, Down}, 0},
    {"MainWrapsBackward", Kind::Main, {Home, Up}, 5},
    {"MainTabThenShiftTab", Kind::Main, {Tab, Tab, ShiftTab}, 0},
    {"MainEnd", Kind::Main, {End}, 5},
    {"MainHome", Kind::Main, {Down, Down, Home}, 0},
    {"GameTypeDown", Kind::GameType, {Down}, 0},
    {"GameTypeUp", Kind::GameType, {Up}, 3},
    {"GameTypeWraps", Kind::GameType, {Down, Down, Down, Down, Down}, 0},
    {"GameTypeEnd", Kind::GameType, {End, Up}, 2},
    // Opened by Esc, the pause menu starts on its first element.
    {"PauseOpenedByKey", Kind::Pause, {}, 0},
    {"PauseDown", Kind::Pause, {Down}, 1},
    {"PauseUp", Kind::Pause, {Up}, 6},
    {"PauseEndWraps", Kind::Pause, {End, Tab}, 0},
    // P and Esc keep their meaning: no highlight moves.
    {"GameTypeP", Kind::GameType, {{Qt::Key_P}}, -1},
    {"MainEscape", Kind::Main, {Escape}, -1},
};

TEST_P(MenuHighlight, KeysMoveTheHighlightOfTheMenuInFront)
{
    const HighlightCase& c = GetParam();
    Reach(c.menu);
    ASSERT_EQ(Form().ScreenInFront(), ScreenFlow::Screen::Menu);
    Keys(c.keys);
    EXPECT_EQ(Form().HoverItem(), c.highlight);
    EXPECT_EQ(Now().menu, c.menu);
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuHighlight, testing::ValuesIn(HighlightCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Every element of every menu, run by Enter, Return or Space after the keys that reach it, does exactly
// what a click on it does.
TEST_F(KeyboardTest, RunningTheHighlightedElementDoesWhatAClickDoes)
{
    const struct {
        Kind menu;
        int elements;
    } menus[] = {{Kind::Main, 6}, {Kind::GameType, 4}, {Kind::Pause, 7}};
    const Press runs[] = {Enter, Return, Space};
    for (const auto& m : menus)
        for (int element = 0; element < m.elements; ++element) {
            Restart();
            Reach(m.menu);
            Click(element);
            const Outcome clicked = Now();

            Restart();
            Reach(m.menu);
            std::vector<Press> keys{Home};
            for (int i = 0; i < element; ++i)
                keys.push_back(Down);
            keys.push_back(runs[element % 3]);
            Keys(keys);
            EXPECT_TRUE(Now() == clicked) << static_cast<int>(m.menu) << " element " << element;
        }
}

TEST_F(KeyboardTest, AMenuReachedByAKeyStartsOnItsFirstElement)
{
    Reach(Kind::Main);
    Keys({Down, Return});  // "Новая игра"
    EXPECT_EQ(Now().menu, Kind::GameType);
    EXPECT_EQ(Form().HoverItem(), 0);
    Keys({End, Return});  // "Вернуться"
    EXPECT_EQ(Now().menu, Kind::Main);
    EXPECT_EQ(Form().HoverItem(), 0);
    Keys({Return, Return});  // "Новая игра", "Случайная карта"
    EXPECT_TRUE(Form().PlayInFront());
    Keys({{Qt::Key_P}});
    EXPECT_EQ(Now().menu, Kind::Pause);
    EXPECT_EQ(Form().HoverItem(), 0);
    Keys({Space});  // "Вернуться"
    EXPECT_TRUE(Form().PlayInFront());
    // Esc still ends the program from the pause menu, whatever is highlighted.
    Form().show();
    Keys({Escape, Down, Escape});
    EXPECT_FALSE(Form().isVisible());
}

TEST_F(KeyboardTest, LeavingTheEditorByF10StartsTheMainMenuOnItsFirstElement)
{
    Reach(Kind::Main);
    Click(1);
    ASSERT_TRUE(Form().Flags().EditorMode);
    ASSERT_TRUE(Activate());
    Keys({{Qt::Key_F10}});
    ASSERT_EQ(Now().menu, Kind::Main);
    EXPECT_EQ(Form().HoverItem(), 0);
    // The same item chosen with the mouse leaves the menu untouched.
    Click(1);
    ASSERT_TRUE(Form().Flags().EditorMode);
    Item("N24")->trigger();
    ASSERT_EQ(Now().menu, Kind::Main);
    EXPECT_EQ(Form().HoverItem(), -1);
}

TEST_F(KeyboardTest, TheMouseTakesTheHighlightBackWhenItMoves)
{
    Form();
    const QPoint origin = Form().mapToGlobal(QPoint(0, 0));
    Form().active = false;
    desktop_.cursor = origin + QPoint(10, 10);  // off the elements
    Form().Timer2Timer();
    EXPECT_EQ(Form().HoverItem(), -1);
    Keys({Down, Down});
    Form().Timer2Timer();
    Form().Timer2Timer();
    EXPECT_EQ(Form().HoverItem(), 1) << "a still cursor leaves the keys' highlight";
    desktop_.cursor = origin + QPoint(100, 440);  // "Выход"
    Form().Timer2Timer();
    EXPECT_EQ(Form().HoverItem(), 5);
    // From the mouse's highlight the keys start at the ends of the menu.
    desktop_.cursor = origin + QPoint(100, 310);  // "Правила", where the window puts the cursor at start
    Form().Timer2Timer();
    EXPECT_EQ(Form().HoverItem(), 3);
    Keys({Down});
    EXPECT_EQ(Form().HoverItem(), 0);
    desktop_.cursor = origin + QPoint(100, 310);
    Form().Timer2Timer();
    desktop_.cursor = origin + QPoint(101, 310);
    Form().Timer2Timer();
    EXPECT_EQ(Form().HoverItem(), 3);
    Keys({Up});
    EXPECT_EQ(Form().HoverItem(), 5);
    desktop_.cursor = origin + QPoint(100, 440);
    Form().Timer2Timer();

    // A press off the elements after a key runs nothing: the press, not the key, says where.
    Keys({Home});
    EXPECT_EQ(Form().HoverItem(), 0);
    Form().FormMouseDown(TForm1::Button::Left, 10, 10);
    Form().FormMouseUp(TForm1::Button::Left, 10, 10);
    EXPECT_EQ(Now().menu, Kind::Main);
    EXPECT_EQ(Form().HoverItem(), -1);
}

// The gun's turn by Shift and an arrow: one degree, within the limits, the left turn stopping short of 10.
struct AimCase {
    int from;
    Press key;
    int to;
};

TEST_F(KeyboardTest, ShiftWithAnArrowTurnsTheGunOneDegree)
{
    const Press shiftLeft{Qt::Key_Left, Qt::ShiftModifier};
    const Press shiftRight{Qt::Key_Right, Qt::ShiftModifier};
    const AimCase cases[] = {
        {90, shiftLeft, 89},      {90, shiftRight, 91},        {11, shiftLeft, 10},
        {10, shiftLeft, 10},      {10, shiftRight, 11},        {169, shiftRight, 170},
        {170, shiftRight, 170},   {170, shiftLeft, 169},       {11, {Qt::Key_Left}, 11},
        {90, {Qt::Key_Left}, 85}, {169, {Qt::Key_Right}, 170}, {15, {Qt::Key_Left}, 10},
    };
    Reach(Kind::GameType);
    Click(0);
    ASSERT_TRUE(Form().PlayInFront());
    for (const AimCase& c : cases) {
        Game.GunAngle = c.from;
        Keys({c.key});
        EXPECT_EQ(Game.GunAngle, c.to)
            << "from " << c.from << " key " << c.key.key << " mods " << c.key.modifiers.toInt();
    }
    // Held Shift: each repeat is a degree.
    Game.GunAngle = 90;
    for (int i = 0; i < 7; ++i)
        Keys({shiftRight});
    EXPECT_EQ(Game.GunAngle, 97);
}

// The editor's single keys: the Latin key, and the Cyrillic letter that a Russian layout gives on it.
struct ChoiceCase {
    Qt::Key key;
    int cyrillic;  // the Qt key of the Russian letter on the same place
    const char* text;
    const char* item;
    bool tool;
    int choice;
};

const ChoiceCase ChoiceCases[] = {
    {Qt::Key_L, 0x0414, "д", "nLine", true, int(PaintTool::Line)},
    {Qt::Key_O, 0x0429, "щ", "nCircle", true, int(PaintTool::Circle)},
    {Qt::Key_C, 0x0421, "с", "nFillCircle", true, int(PaintTool::FilledCircle)},
    {Qt::Key_F, 0x0410, "а", "nFill", true, int(PaintTool::Fill)},
    {Qt::Key_B, 0x0418, "и", "nBrush", true, int(PaintTool::Brush)},
    {Qt::Key_1, Qt::Key_1, "1", "nBlue", false, 0},
    {Qt::Key_2, Qt::Key_2, "2", "nCayn", false, 1},
    {Qt::Key_3, Qt::Key_3, "3", "nGreen", false, 2},
    {Qt::Key_4, Qt::Key_4, "4", "nYellow", false, 3},
    {Qt::Key_5, Qt::Key_5, "5", "nRed", false, 4},
    {Qt::Key_6, Qt::Key_6, "6", "nMagenta", false, 5},
    {Qt::Key_7, Qt::Key_7, "7", "nRandom", false, ColorIndex(BallHue::Random)},
};

TEST_F(KeyboardTest, EachToolAndColourHasAKeyOnBothLayoutsAndInBothWindows)
{
    Reach(Kind::Main);
    Click(1);
    ASSERT_TRUE(Form().Flags().EditorMode);
    ASSERT_TRUE(Activate());
    TForm2& palette = *Form().Form2;
    // The ball the palette shows for each colour, as its strip sets it.
    std::vector<QImage> balls;
    for (int color = 0; color <= ColorIndex(BallHue::Random); ++color) {
        palette.Image1MouseUp(Qt::LeftButton, 10, 10);
        palette.Image1MouseUp(Qt::LeftButton, color * 32 + 16, 16);
        balls.push_back(palette.Picture().Image().copy());
    }
    const char* tools[] = {"nLine", "nCircle", "nFillCircle", "nFill", "nBrush"};
    const char* colours[] = {"nBlue", "nCayn", "nGreen", "nYellow", "nRed", "nMagenta", "nRandom"};
    QWidget* windows[] = {&Form(), &palette};
    for (QWidget* window : windows)
        for (const bool russian : {false, true})
            for (const ChoiceCase& c : ChoiceCases) {
                // Start from another choice so that the key has something to change.
                Form().MenuItem(QStringLiteral("nBrush"))->trigger();
                Form().MenuItem(QStringLiteral("nRed"))->trigger();
                if (c.choice == int(PaintTool::Brush) && c.tool)
                    Form().MenuItem(QStringLiteral("nLine"))->trigger();
                if (c.choice == 4 && !c.tool)
                    Form().MenuItem(QStringLiteral("nBlue"))->trigger();
                QApplication::setActiveWindow(window);
                const Qt::Key key = russian ? static_cast<Qt::Key>(c.cyrillic) : c.key;
                QTest::sendKeyEvent(QTest::Click, window, key, QString::fromUtf8(russian ? c.text : ""),
                                    Qt::NoModifier);
                const std::string where = std::string(c.item) + (russian ? " russian" : " latin") +
                    (window == &palette ? " on the palette" : " on the main window");
                if (c.tool) {
                    EXPECT_EQ(static_cast<int>(Editor.EditorTool), c.choice) << where;
                    for (int i = 0; i < 5; ++i) {
                        EXPECT_EQ(Item(tools[i])->isChecked(), i == c.choice) << where;
                        EXPECT_EQ(palette.BitBtn[static_cast<std::size_t>(i)]->isDefault(), i == c.choice)
                            << where;
                    }
                } else {
                    EXPECT_EQ(ColorIndex(Editor.EditorColor), c.choice) << where;
                    for (int i = 0; i <= ColorIndex(BallHue::Random); ++i)
                        EXPECT_EQ(Item(colours[i])->isChecked(), i == c.choice) << where;
                    EXPECT_TRUE(palette.Picture().Image() == balls[static_cast<std::size_t>(c.choice)])
                        << where;
                }
            }
    // The keys are shown: in the menu and on the palette.
    EXPECT_EQ(Item("nFill")->shortcut(), QKeySequence(Qt::Key_F));
    EXPECT_EQ(Item("nRandom")->shortcut(), QKeySequence(Qt::Key_7));
    EXPECT_EQ(palette.BitBtn[0]->toolTip(), QStringLiteral("Линия шариков (L)"));
    EXPECT_EQ(palette.BitBtn[4]->toolTip(), QStringLiteral("Кисточка (B)"));
    const QWidget* ball = palette.findChild<QWidget*>(QStringLiteral("Image1"));
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->toolTip(), QStringLiteral("Текущий шарик (1–6, случайный: 7)"));
}

TEST_F(KeyboardTest, TheEditorKeysDoNothingOutsideTheEditorAndPaintWithTheirChoice)
{
    Reach(Kind::Main);
    Keys({{Qt::Key_L}, {Qt::Key_1}});
    EXPECT_EQ(Now().menu, Kind::Main);
    EXPECT_EQ(Form().HoverItem(), -1);
    // In a play the keys neither turn nor fire, and do not pause.
    Click(0);
    Click(0);
    const int angle = Game.GunAngle;
    QTest::sendKeyEvent(QTest::Click, &Form(), static_cast<Qt::Key>(0x0414), QStringLiteral("д"),
                        Qt::NoModifier);
    Keys({{Qt::Key_F}, {Qt::Key_3}});
    EXPECT_TRUE(Form().PlayInFront());
    EXPECT_EQ(Game.GunAngle, angle);
    EXPECT_FALSE(Game.ShotFlying());

    // Into the editor: the fill key and green, then a click fills the empty field green.
    Keys({Escape, End, Up, Up, Up, Up, Return});  // "Редактор карт" of the pause menu
    ASSERT_TRUE(Form().Flags().EditorMode);
    QTest::sendKeyEvent(QTest::Click, &Form(), static_cast<Qt::Key>(0x0410), QStringLiteral("а"),
                        Qt::NoModifier);
    Keys({{Qt::Key_3}});
    Form().FormMouseDown(TForm1::Button::Left, 165, 165);
    Form().FormMouseUp(TForm1::Button::Left, 165, 165);
    EXPECT_EQ(Editor.EditorBallCount, 133);
    EXPECT_EQ(Editor.EditorField[1][1].Color, 2);
    // The existing shortcuts with a modifier stay theirs.
    ASSERT_TRUE(Activate());
    Keys({{Qt::Key_Z, Qt::ControlModifier}});
    EXPECT_EQ(Editor.EditorBallCount, 0);
    EXPECT_EQ(Editor.EditorTool, PaintTool::Fill);
}

// Undo and redo by the places of Z and Y, as the tool keys go: a Russian layout alone gives the window
// Ctrl+Я and Ctrl+Н, which no shortcut of the menu bar takes. On the main window and on the palette.
struct UndoKey {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    int ballsAfter;  // the step is one ball: 0 after an undo, 1 after a redo
};

const UndoKey UndoKeys[] = {
    {"Ctrl+Я", 0x042F, Qt::ControlModifier, "я", 0},
    {"Ctrl+Н", 0x041D, Qt::ControlModifier, "н", 1},
    {"Ctrl+Я again", 0x042F, Qt::ControlModifier, "я", 0},
    {"Ctrl+Shift+Я", 0x042F, Qt::ControlModifier | Qt::ShiftModifier, "Я", 1},
    {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, "", 0},
    {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, "", 1},
};

TEST_F(KeyboardTest, UndoAndRedoGoByTheKeysPlacesOnEitherLayout)
{
    Reach(Kind::Main);
    Click(1);
    ASSERT_TRUE(Form().Flags().EditorMode);
    ASSERT_TRUE(Activate());
    Form().FormMouseDown(TForm1::Button::Left, 165, 165);
    Form().FormMouseUp(TForm1::Button::Left, 165, 165);
    ASSERT_EQ(Editor.EditorBallCount, 1);
    QWidget* windows[] = {&Form(), Form().Form2};
    for (QWidget* window : windows) {
        QApplication::setActiveWindow(window);
        for (const UndoKey& k : UndoKeys) {
            QTest::sendKeyEvent(QTest::Click, window, static_cast<Qt::Key>(k.key), QString::fromUtf8(k.text),
                                k.modifiers);
            EXPECT_EQ(Editor.EditorBallCount, k.ballsAfter)
                << k.name << (window == &Form() ? " on the main window" : " on the palette");
        }
    }
    // With nothing to redo, the key does nothing else either: no tool, no colour, no pause.
    const PaintTool tool = Editor.EditorTool;
    QTest::sendKeyEvent(QTest::Click, &Form(), static_cast<Qt::Key>(0x041D), QStringLiteral("н"),
                        Qt::ControlModifier);
    EXPECT_EQ(Editor.EditorBallCount, 1);
    EXPECT_EQ(Editor.EditorTool, tool);
    EXPECT_TRUE(Form().Flags().EditorMode);
}

// The name box of a won play, with an element of the main menu under the pointer: Enter saves the name,
// Esc puts the box away, and neither the key nor its repeats, held on, run the element.
TEST_F(KeyboardTest, TheNameBoxKeysRunNoMenuElement)
{
    for (const Press& key : {Return, Enter, Escape})
        for (const int hovered : {0, 1, 3, 5}) {
            const std::string where =
                "key " + std::to_string(key.key) + " over element " + std::to_string(hovered);
            Restart();
            Reach(Kind::GameType);
            Click(0);
            ASSERT_TRUE(Form().PlayInFront()) << where;
            Game.Score = 77;
            Game.GameWon = true;
            Game.GameFinishing = Game.GameFinished = true;
            Form().Timer1Timer();
            ASSERT_TRUE(Activate()) << where;
            ASSERT_EQ(QApplication::focusWidget(), Form().Panel1->Edit1) << where;
            Form().HighlightItem(hovered);
            const Outcome before = Now();

            QTest::keyPress(Form().Panel1->Edit1, key.key, key.modifiers);
            // Held: the repeats go where the focus went.
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &Form();
            for (int i = 0; i < 3; ++i) {
                QKeyEvent repeat(QEvent::KeyPress, key.key, key.modifiers, QString(), true);
                QApplication::sendEvent(focus, &repeat);
            }
            QTest::keyRelease(focus, key.key, key.modifiers);

            EXPECT_EQ(Now(), before) << where;
            EXPECT_EQ(Form().HoverItem(), hovered) << where;
            EXPECT_TRUE(Form().isVisible()) << where;
            EXPECT_FALSE(Form().Panel1->isVisibleTo(&Form())) << where;
            ASSERT_EQ(HighScores.ScoreList.size(), key.key == Qt::Key_Escape ? 0u : 1u) << where;
            if (key.key != Qt::Key_Escape) {
                EXPECT_EQ(HighScores.ScoreList.front().PlayerName, QStringLiteral("Пользователь")) << where;
                EXPECT_EQ(HighScores.ScoreList.front().Points, 77) << where;
            }
        }
}

// A held key repeats wherever the focus is. The repeats of one whose press went to another window (the
// Enter that closed a message box) are not this window's keys; those of a key pressed here go on. The
// X server sends a repeat as a release and a press at the same time, not always marked as a repeat.
TEST_F(KeyboardTest, AHeldKeyActsHereOnlyWhenItWasPressedHere)
{
    Reach(Kind::Main);
    ASSERT_TRUE(Activate());
    const auto send = [this](QEvent::Type type, Qt::Key key, bool marked, quint64 time) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), marked);
        event.setTimestamp(time);
        QApplication::sendEvent(&Form(), &event);
    };
    // A repeat as the toolkit marks it, and one as the server's pair of a release and a press.
    const auto repeat = [&send](Qt::Key key, quint64 time) { send(QEvent::KeyPress, key, true, time); };
    const auto pair = [&send](Qt::Key key, quint64 time) {
        send(QEvent::KeyRelease, key, false, time);
        send(QEvent::KeyPress, key, false, time);
    };

    Form().HighlightItem(0);
    const Outcome start = Now();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape, Qt::Key_Down}) {
        repeat(key, 100);
        pair(key, 140);
        pair(key, 180);
        send(QEvent::KeyRelease, key, false, 200);
    }
    EXPECT_EQ(Now(), start);
    EXPECT_EQ(Form().HoverItem(), 0);

    // Pressed here and held, Down goes on with every repeat of either kind.
    send(QEvent::KeyPress, Qt::Key_Down, false, 400);
    pair(Qt::Key_Down, 440);
    repeat(Qt::Key_Down, 480);
    EXPECT_EQ(Form().HoverItem(), 2);
    send(QEvent::KeyRelease, Qt::Key_Down, false, 500);
    // A new press after the release counts, also the very next moment.
    send(QEvent::KeyPress, Qt::Key_Down, false, 501);
    EXPECT_EQ(Form().HoverItem(), 3);

    // A modal window opened while it was held takes it: its repeats after the window are not ours.
    QEvent blocked(QEvent::WindowBlocked);
    QApplication::sendEvent(&Form(), &blocked);
    QEvent unblocked(QEvent::WindowUnblocked);
    QApplication::sendEvent(&Form(), &unblocked);
    pair(Qt::Key_Down, 540);
    repeat(Qt::Key_Down, 580);
    EXPECT_EQ(Form().HoverItem(), 3);
    send(QEvent::KeyRelease, Qt::Key_Down, false, 600);

    // Enter pressed here on "Правила" opens them once; the same Enter held on after their window came
    // and went does not open them again.
    send(QEvent::KeyPress, Qt::Key_Return, false, 700);
    EXPECT_EQ(rules_.opened, 1);
    QApplication::sendEvent(&Form(), &blocked);
    QApplication::sendEvent(&Form(), &unblocked);
    pair(Qt::Key_Return, 740);
    repeat(Qt::Key_Return, 780);
    EXPECT_EQ(rules_.opened, 1);
    EXPECT_EQ(Now().menu, Kind::Main);
    EXPECT_EQ(Now().screen, ScreenFlow::Screen::Menu);
}

}  // namespace
