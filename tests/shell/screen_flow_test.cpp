// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "screen_flow_fixture.h"

namespace {

using Screen = ScreenFlow::Screen;
using MenuKind = ScreenFlow::MenuKind;

// Sends events to the screen flow and checks which screen and menu come in front and whether the
// game loop runs. A table of transitions drives the parameterised test: it walks the flow to a
// row's starting point, fires the row's event and compares the outcome with the row. The plain
// tests after it cover what a row cannot express, such as menu captions, the score panel, prompts
// and the window caption. The flow starts on the start text, so StartupDone is the first step on
// the way to any other screen.
enum class From { StartText, MainMenu, GameTypeMenu, Play, PauseMenu, Editor };

// Every transition from each screen the player can be on: the screen and the menu in front after it,
// and whether the game loop runs.
struct Transition {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    From from;
    // Takes the game state besides the flow because a lost play must be marked in the game before
    // the flow hears of its end.
    void (*event)(ScreenFlow&, GameDriveState&);
    Screen screen;
    MenuKind menu;  // read only while a menu is in front
    // A column of its own because the screen does not settle it: the game-type menu has the loop
    // running when reached from the main menu and stopped when reached from a pause.
    bool loopRuns;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name on a failure
// instead of the struct's raw bytes. It has to stay in the namespace of Transition.
void PrintTo(const Transition& t, std::ostream* out) { *out << t.name; }

// These wrappers give the events the one signature a row can store, so the table can hold plain
// function pointers.
void StartupDone(ScreenFlow& f, GameDriveState&) { f.StartupDone(); }
void GameTypeMenu(ScreenFlow& f, GameDriveState&) { f.ShowGameTypeMenu(); }
void MainMenu(ScreenFlow& f, GameDriveState&) { f.ShowMainMenu(); }
void RandomMap(ScreenFlow& f, GameDriveState&) { f.PlayRandomMap(); }
void MapFromFile(ScreenFlow& f, GameDriveState&) { f.PlayMapFromFile(); }       // the dialog is cancelled
void Tournament(ScreenFlow& f, GameDriveState&) { f.PlayNextTournamentMap(); }  // the folder has no maps
void Pause(ScreenFlow& f, GameDriveState&) { f.TogglePause(); }
void Resume(ScreenFlow& f, GameDriveState&) { f.ResumePlay(); }
void Lost(ScreenFlow& f, GameDriveState& Game)
{
    // Set before the flow is told of the end. GameWon is left as the new play has it, so the end
    // counts as a loss.
    Game.GameFinished = true;
    f.EndOfPlay();
}
void Enter(ScreenFlow& f, GameDriveState&) { f.EnterEditor(); }
void Leave(ScreenFlow& f, GameDriveState&) { f.LeaveEditor(); }
void FirstElement(ScreenFlow& f, GameDriveState&) { f.RunMenuElement(0); }
// -1 stands for no element, the same value the form reports when the cursor is over none.
void BesideTheElements(ScreenFlow& f, GameDriveState&) { f.RunMenuElement(-1); }

class ScreenFlowTransitionTest : public ScreenFlowTest, public ::testing::WithParamInterface<Transition> {
protected:
    // Gets to a starting point through the flow's own events instead of setting flags, so the
    // state is one a player can really reach. It expects a fresh flow.
    void Reach(From from)
    {
        // Has to return before StartupDone, which would already leave the start text.
        if (from == From::StartText)
            return;
        flow_->StartupDone();
        switch (from) {
        case From::StartText:
        case From::MainMenu:
            return;
        case From::GameTypeMenu:
            flow_->ShowGameTypeMenu();
            return;
        case From::Play:
        case From::PauseMenu:
            flow_->ShowGameTypeMenu();
            flow_->PlayRandomMap();
            // The pause menu needs a running play beneath it, so both cases share the path and
            // part only here.
            if (from == From::PauseMenu)
                flow_->TogglePause();
            return;
        case From::Editor:
            flow_->EnterEditor();
            return;
        }
    }
};

TEST_P(ScreenFlowTransitionTest, LeadsToTheScreenAndMenuOfTheTable)
{
    const Transition& t = GetParam();
    Reach(t.from);
    t.event(*flow_, Game);
    EXPECT_EQ(flow_->ScreenInFront(), t.screen);
    // For a play or the editor the menu column holds the filler NoMenu, which equals
    // MenuKind::Main, so comparing it would check nothing meaningful.
    if (t.screen == Screen::Menu) {
        EXPECT_EQ(flow_->MenuInFront(), t.menu);
    }
    EXPECT_EQ(window_.loopRunning, t.loopRuns);
    EXPECT_EQ(flow_->PlayInFront(), t.screen == Screen::Play);
}

// The menu column of a row without a menu in front.
constexpr MenuKind NoMenu = MenuKind::Main;
// Separate names are needed because MainMenu, GameTypeMenu and Pause already name the event
// wrappers in this namespace.
constexpr MenuKind MainMenuKind = MenuKind::Main;
constexpr MenuKind PauseMenuKind = MenuKind::Pause;
constexpr MenuKind GameTypeKind = MenuKind::GameType;

// FirstElement depends on the menu in front: it opens the game types from the main menu but
// resumes the play from the pause menu.
const Transition transitions[] = {
    {"StartupDoneShowsTheMainMenu", From::StartText, StartupDone, Screen::Menu, MainMenuKind, true},
    {"NewGameShowsTheGameTypes", From::MainMenu, FirstElement, Screen::Menu, GameTypeKind, true},
    {"PauseDoesNothingInTheMainMenu", From::MainMenu, Pause, Screen::Menu, MainMenuKind, true},
    {"AClickBesideTheElementsDoesNothing", From::MainMenu, BesideTheElements, Screen::Menu, MainMenuKind,
     true},
    {"RandomMapStartsAPlay", From::GameTypeMenu, RandomMap, Screen::Play, NoMenu, true},
    {"ACancelledFileKeepsTheGameTypes", From::GameTypeMenu, MapFromFile, Screen::Menu, GameTypeKind, true},
    {"ATournamentWithoutMapsKeepsTheGameTypes", From::GameTypeMenu, Tournament, Screen::Menu, GameTypeKind,
     true},
    {"BackLeadsToTheMainMenu", From::GameTypeMenu, MainMenu, Screen::Menu, MainMenuKind, true},
    {"PauseShowsThePauseMenu", From::Play, Pause, Screen::Menu, PauseMenuKind, false},
    {"ALostPlayEndsInTheMainMenu", From::Play, Lost, Screen::Menu, MainMenuKind, true},
    {"PauseAgainResumes", From::PauseMenu, Pause, Screen::Play, NoMenu, true},
    {"BackResumes", From::PauseMenu, FirstElement, Screen::Play, NoMenu, true},
    {"ResumeResumes", From::PauseMenu, Resume, Screen::Play, NoMenu, true},
    {"NewGameFromThePauseShowsTheGameTypes", From::PauseMenu, GameTypeMenu, Screen::Menu, GameTypeKind,
     false},
    {"TheEditorFromThePause", From::PauseMenu, Enter, Screen::Editor, NoMenu, true},
    {"TheEditorFromTheMainMenu", From::MainMenu, Enter, Screen::Editor, NoMenu, true},
    {"PauseKeepsTheEditor", From::Editor, Pause, Screen::Editor, NoMenu, false},
    {"LeavingTheEditorShowsTheMainMenu", From::Editor, Leave, Screen::Menu, MainMenuKind, true},
};

INSTANTIATE_TEST_SUITE_P(Flow, ScreenFlowTransitionTest, ::testing::ValuesIn(transitions),
                         [](const ::testing::TestParamInfo<Transition>& test) { return test.param.name; });

TEST_F(ScreenFlowTest, TheMenusAreFilledFromTheirTables)
{
    flow_->StartupDone();
    // Joins only the first MenuCount captions, so one comparison covers the number, the order and
    // the text of the elements.
    const auto captions = [this] {
        QStringList list;
        for (int i = 0; i < Menu.MenuCount; ++i)
            list << Menu.MenuItems[i].Caption;
        return list.join(u'|');
    };
    EXPECT_EQ(captions(), QStringLiteral("Новая игра|Редактор карт|Чемпионы|Правила|О программе|Выход"));
    flow_->RunMenuElement(0);
    EXPECT_EQ(captions(), QStringLiteral("Случайная карта|Из файла|Турнир|Вернуться"));
    // Element 0 is now the random map, so this starts a play, which TogglePause needs to bring up
    // the pause menu.
    flow_->RunMenuElement(0);
    flow_->TogglePause();
    EXPECT_EQ(captions(),
              QStringLiteral("Вернуться|Новая игра|Редактор карт|Чемпионы|Правила|О программе|Выход"));
    // The modal windows and the way out, from the pause menu.
    flow_->RunMenuElement(3);
    // Indices count from zero in the seven pause captions: 3, 4 and 5 open scores, rules and the
    // about window in that order, and 6 is the way out, hence three modals and one close.
    flow_->RunMenuElement(4);
    flow_->RunMenuElement(5);
    flow_->RunMenuElement(6);
    const std::vector<ModalWindow> opened = {ModalWindow::Scores, ModalWindow::Rules, ModalWindow::About};
    EXPECT_EQ(window_.modals, opened);
    EXPECT_EQ(window_.closed, 1);
}

TEST_F(ScreenFlowTest, AWonPlayShowsTheScorePanelAndALostOneTheMessage)
{
    flow_->StartupDone();
    flow_->ShowGameTypeMenu();
    flow_->PlayRandomMap();
    Game.GameWon = true;
    Game.GameFinished = true;
    Game.Score = 120;
    flow_->EndOfPlay();
    EXPECT_EQ(window_.panelScore, 120);
    // The second round runs on the same flow without touching GameWon, so it also shows that a new
    // play clears the earlier win and hides the panel.
    flow_->ShowGameTypeMenu();
    flow_->PlayRandomMap();
    EXPECT_FALSE(window_.panelScore.has_value());
    Game.GameFinished = true;
    flow_->EndOfPlay();
    EXPECT_FALSE(window_.panelScore.has_value());
    // Stops the test here if nothing was shown, since back() on an empty list is undefined.
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("Вы проиграли!!!"));
}

TEST_F(ScreenFlowTest, TheEditorIsRefusedInFullScreenAndNothingChanges)
{
    flow_->StartupDone();
    Shell.FullScreen = true;
    flow_->EnterEditor();
    EXPECT_EQ(flow_->ScreenInFront(), Screen::Menu);
    EXPECT_EQ(flow_->MenuInFront(), MenuKind::Main);
    // The editor's own menu entry must stay hidden too, or the refusal would have changed half of
    // the window.
    EXPECT_FALSE(Item("nEditor")->isVisible());
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("Редактор карт в полноэкранном режиме не работает"));
}

TEST_F(ScreenFlowTest, TheCaptionNamesTheEditorsMap)
{
    flow_->StartupDone();
    flow_->EnterEditor();
    EXPECT_EQ(window_.caption, QStringLiteral("Редактор карт [*noname*]"));
    flow_->LeaveEditor();
    EXPECT_EQ(window_.caption, QStringLiteral("Orvanta"));
}

}  // namespace
