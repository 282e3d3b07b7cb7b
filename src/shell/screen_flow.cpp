// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "shell/screen_flow.h"

#include "editor/map_editor.h"
#include "engine/game_drive.h"
#include "engine/game_state.h"
#include "engine/services.h"
#include "menu/menu.h"
#include "platform/file_names.h"
#include "platform/logging.h"
#include "platform/prompts.h"
#include "shell/tournament_search.h"
#include "shell/window_state.h"

ScreenFlow::Screen ScreenFlow::ScreenInFront() const
{
    if (Shell.Starting)
        return Screen::StartText;
    if (Shell.MainMenuShown || Shell.GameTypeMenuShown || (Game.Paused && !Shell.EditorMode))
        return Screen::Menu;
    if (Shell.EditorMode)
        return Screen::Editor;
    return Screen::Play;
}

ScreenFlow::MenuKind ScreenFlow::MenuInFront() const
{
    if (Shell.MainMenuShown)
        return MenuKind::Main;
    if (!Shell.GameTypeMenuShown && Game.Paused)
        return MenuKind::Pause;
    return MenuKind::GameType;
}

bool ScreenFlow::PlayInFront() const { return ScreenInFront() == Screen::Play && !Game.GameFinished; }

const std::vector<ScreenFlow::MenuEntry>& ScreenFlow::MenuTable(MenuKind kind)
{
    static const std::vector<MenuEntry> main = {
        {QStringLiteral("Новая игра"), &ScreenFlow::ShowGameTypeMenu},
        {QStringLiteral("Редактор карт"), &ScreenFlow::EnterEditor},
        {QStringLiteral("Чемпионы"), &ScreenFlow::ShowScores},
        {QStringLiteral("Правила"), &ScreenFlow::ShowRules},
        {QStringLiteral("О программе"), &ScreenFlow::ShowAbout},
        {QStringLiteral("Выход"), &ScreenFlow::Quit},
    };
    // The pause menu is the main menu with a way back into the play on top.
    static const std::vector<MenuEntry> pause = [] {
        std::vector<MenuEntry> entries{{QStringLiteral("Вернуться"), &ScreenFlow::ResumePlay}};
        entries.insert(entries.end(), main.begin(), main.end());
        return entries;
    }();
    static const std::vector<MenuEntry> gameType = {
        {QStringLiteral("Случайная карта"), &ScreenFlow::PlayRandomMap},
        {QStringLiteral("Из файла"), &ScreenFlow::PlayMapFromFile},
        {QStringLiteral("Турнир"), &ScreenFlow::PlayNextTournamentMap},
        {QStringLiteral("Вернуться"), &ScreenFlow::ShowMainMenu},
    };
    switch (kind) {
    case MenuKind::Main:
        return main;
    case MenuKind::Pause:
        return pause;
    case MenuKind::GameType:
        break;
    }
    return gameType;
}

void ScreenFlow::RunMenuElement(int index)
{
    const std::vector<MenuEntry>& table = MenuTable(MenuInFront());
    if (index < 0 || index >= static_cast<int>(table.size()))
        return;
    Sounds().Play(SoundEffect::MenuClick, 0);
    (this->*table[static_cast<std::size_t>(index)].action)();
}

void ScreenFlow::MoveHighlight(MenuStep step)
{
    if (ScreenInFront() != Screen::Menu)
        return;
    const int count = static_cast<int>(MenuTable(MenuInFront()).size());
    const int current = Shell.HoverItem >= 0 && Shell.HoverItem < count ? Shell.HoverItem : -1;
    switch (step) {
    case MenuStep::Next:
        Shell.HoverItem = (current + 1) % count;
        break;
    case MenuStep::Previous:
        Shell.HoverItem = current <= 0 ? count - 1 : current - 1;
        break;
    case MenuStep::First:
        Shell.HoverItem = 0;
        break;
    case MenuStep::Last:
        Shell.HoverItem = count - 1;
        break;
    }
}

void ScreenFlow::FillMenu(MenuKind kind)
{
    ++menuFills_;
    StandardMenuLayout();
    Shell.HoverItem = -1;
    for (const MenuEntry& entry : MenuTable(kind))
        MenuAdd(entry.caption);
}

void ScreenFlow::StartupDone() { Shell.Starting = false; }

void ScreenFlow::ShowMainMenu()
{
    FillMenu(MenuKind::Main);
    Shell.GameTypeMenuShown = true;
    Shell.MainMenuShown = true;
}

void ScreenFlow::ShowPauseMenu()
{
    Shell.MainMenuShown = false;
    FillMenu(MenuKind::Pause);
}

void ScreenFlow::ShowGameTypeMenu()
{
    FillMenu(MenuKind::GameType);
    Shell.MainMenuShown = false;
    Game.AimGuide = Shell.AimGuideSwitch;
    EndTournament();
    Shell.GameTypeMenuShown = true;
}

void ScreenFlow::EndTournament()
{
    if (Shell.TournamentMode)
        CloseSearch(Shell.TournamentSearch);
    Shell.TournamentMode = false;
}

void ScreenFlow::ShowScores() { window_.ShowModal(ModalWindow::Scores); }
void ScreenFlow::ShowRules() { window_.ShowModal(ModalWindow::Rules); }
void ScreenFlow::ShowAbout() { window_.ShowModal(ModalWindow::About); }
void ScreenFlow::Quit() { window_.CloseWindow(); }

bool ScreenFlow::StartScreen()
{
    Shell.AutoFireTicks = 0;
    window_.SizeWindow();
    window_.RunGameLoop(true);
    bool playable = true;
    if (Shell.EditorMode) {
        playable = editor_.EditorLoad(Shell.MapFileName != NoMapName, Shell.MapFileName);
        window_.SetCaption(EditorCommands::Caption(Shell.MapFileName));
    } else {
        const int remembered = Game.Score;
        playable = NewGame(Shell.MapFileName != NoMapName, LocalPath(Shell.MapFileName));
        if (Shell.TournamentMode)
            Game.Score = remembered;
        window_.SetCaption(AppTitle);
    }
    window_.ShowNewScreen();
    if (!playable)
        qCInfo(LogFiles, "map %s not %s", qUtf8Printable(Shell.MapFileName),
               Shell.EditorMode ? "edited" : "played");
    return playable;
}

bool ScreenFlow::StartPlay(const QString& mapName)
{
    window_.HideScorePanel();
    // Another play leaves the editor that waited behind a test play: its map is offered for saving
    // as when the editor is left.
    if (Shell.TestPlay) {
        editor_.AskSaveMap();
        Shell.TestPlay = false;
    }
    const QString previous = Shell.MapFileName;
    Shell.MapFileName = mapName;
    ShowPauseMenu();
    // A refused map is not the one in hand: the editor and the next play go on from the last.
    if (!StartScreen()) {
        Shell.MapFileName = previous;
        return false;
    }
    Game.Paused = true;
    TogglePause();
    Shell.GameTypeMenuShown = false;
    return true;
}

void ScreenFlow::PlayRandomMap() { StartPlay(NoMapName); }

void ScreenFlow::PlayMapFromFile()
{
    window_.HideScorePanel();
    const std::optional<QString> chosen = AskMapToOpen();
    if (!chosen)
        return;
    // A map that cannot be read or holds no ball was refused: back to choosing a game.
    if (!StartPlay(*chosen))
        ShowGameTypeMenu();
}

void ScreenFlow::PlayNextTournamentMap()
{
    TournamentSearchState& search = Shell.TournamentSearch;
    if (!Shell.TournamentMode && !FindFirstMap(search)) {
        CloseSearch(search);
        return;
    }
    for (;;) {
        const bool playable = StartPlay(search.atHand);
        Shell.TournamentMode = FindNextMap(search).has_value();
        if (playable)
            break;
        // A refused map is skipped; with nothing after it the tournament is over.
        if (!Shell.TournamentMode) {
            ShowGameTypeMenu();
            CloseSearch(search);
            return;
        }
    }
    window_.ComposeFrame(true);
    if (!Shell.TournamentMode)
        CloseSearch(search);
}

void ScreenFlow::TogglePause()
{
    if (Shell.MainMenuShown)
        return;
    Game.Paused = !Game.Paused;
    window_.RunGameLoop(!Game.Paused);
    window_.SizeWindow();
    window_.ComposeFrame(true);
}

void ScreenFlow::ResumePlay()
{
    Shell.MainMenuShown = false;
    TogglePause();
}

void ScreenFlow::EndOfPlay()
{
    // A test play goes back to the editor: no name to enter, nothing for the score list.
    if (Shell.TestPlay) {
        ReturnToEditor(QStringLiteral(" · проверка: %1, выстрелы: %2, очки: %3")
                           .arg(Game.GameWon ? QStringLiteral("победа") : QStringLiteral("поражение"))
                           .arg(Game.ShotsFired)
                           .arg(Game.Score));
        return;
    }
    Shell.MainMenuShown = true;
    Shell.GameTypeMenuShown = true;
    if (Shell.TournamentMode) {
        PlayNextTournamentMap();
        return;
    }
    ShowMainMenu();
    if (Game.GameWon) {
        window_.ShowScorePanel(Game.Score);
    } else {
        window_.HideScorePanel();
        UserPrompts().Message(QStringLiteral("Вы проиграли!!!"), AppTitle);
    }
}

void ScreenFlow::EnterEditor()
{
    window_.HideScorePanel();
    if (Shell.TestPlay) {
        ReturnToEditor(QString());
        return;
    }
    if (Shell.FullScreen) {
        UserPrompts().Message(QStringLiteral("Редактор карт в полноэкранном режиме не работает"),
                              QStringLiteral("Ошибка"));
        return;
    }
    Shell.MainMenuShown = false;
    EndTournament();
    Shell.EditorMode = true;
    editor_.Open();
    Shell.GameTypeMenuShown = false;
    StartScreen();
    editor_.OfferRecovery();
}

void ScreenFlow::LeaveEditor()
{
    editor_.AskSaveMap();
    editor_.Close();
    Shell.EditorMode = false;
    ShowMainMenu();
    window_.ComposeFrame(true);
    StartScreen();
}

void ScreenFlow::StartTestPlay()
{
    if (!Shell.EditorMode || Shell.TestPlay)
        return;
    // A press held on the field ends here; the play's own release must not finish it later.
    editor_.AbandonPress();
    // An empty map is refused with its message, and the editor stays.
    if (!NewGameOfGrid(Editor.EditorField)) {
        window_.ComposeFrame(true);
        return;
    }
    Shell.TestPlay = true;
    Shell.EditorMode = false;
    editor_.Close();
    ShowPauseMenu();
    Shell.GameTypeMenuShown = false;
    Shell.AutoFireTicks = 0;
    window_.SizeWindow();
    window_.SetCaption(QStringLiteral("Проверка карты [") + Shell.MapFileName + QStringLiteral("]"));
    window_.ShowNewScreen();
    Game.Paused = true;
    TogglePause();
}

void ScreenFlow::ReturnToEditor(const QString& outcome)
{
    Shell.TestPlay = false;
    Shell.MainMenuShown = false;
    Shell.GameTypeMenuShown = false;
    Shell.EditorMode = true;
    Shell.AutoFireTicks = 0;
    editor_.Reopen();
    editor_.ShowCaption(outcome);
    // The loop stops by itself outside a play and wakes the cursor's timer for the editor.
    window_.RunGameLoop(true);
    window_.ShowNewScreen();
}
