// The screen flow of the main window: the graphical menus as tables of caption and action, and the
// starts of the three kinds of play.
#include "shell/tform1.h"

#include <QDialog>

#include "engine/game_drive.h"
#include "engine/game_state.h"
#include "engine/services.h"
#include "menu/menu.h"
#include "platform/prompts.h"
#include "scores/score_panel.h"
#include "shell/tournament_search.h"
#include "shell/window_state.h"

const std::vector<TForm1::MenuEntry>& TForm1::MenuTable(MenuKind kind)
{
    static const std::vector<MenuEntry> main = {
        {QStringLiteral("Новая игра"), &TForm1::ShowGameTypeMenu},
        {QStringLiteral("Редактор карт"), &TForm1::EnterEditor},
        {QStringLiteral("Чемпионы"), &TForm1::ShowScores},
        {QStringLiteral("Правила"), &TForm1::ShowRules},
        {QStringLiteral("О программе"), &TForm1::ShowAbout},
        {QStringLiteral("Выход"), &TForm1::CloseWindow},
    };
    // The pause menu is the main menu with a way back into the play on top.
    static const std::vector<MenuEntry> pause = [] {
        std::vector<MenuEntry> entries{{QStringLiteral("Вернуться"), &TForm1::ResumePlay}};
        entries.insert(entries.end(), main.begin(), main.end());
        return entries;
    }();
    static const std::vector<MenuEntry> gameType = {
        {QStringLiteral("Случайная карта"), &TForm1::PlayRandomMap},
        {QStringLiteral("Из файла"), &TForm1::PlayMapFromFile},
        {QStringLiteral("Турнир"), &TForm1::PlayNextTournamentMap},
        {QStringLiteral("Вернуться"), &TForm1::ShowMainMenu},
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

void TForm1::RunMenuElement(MenuKind kind, int index)
{
    const std::vector<MenuEntry>& table = MenuTable(kind);
    if (index < 0 || index >= static_cast<int>(table.size()))
        return;
    Sounds().Play(SoundEffect::MenuClick, 0);
    (this->*table[static_cast<std::size_t>(index)].action)();
}

void TForm1::ResumePlay()
{
    Shell.MainMenuShown = false;
    TogglePause();
}

void TForm1::ShowScores() { ShowModal(scores_); }
void TForm1::ShowRules() { ShowModal(rules_); }
void TForm1::ShowAbout() { ShowModal(about_); }
void TForm1::CloseWindow() { close(); }

void TForm1::ShowModal(QDialog* dialog)
{
    if (dialog)
        dialog->exec();
}

void TForm1::FillMenu(MenuKind kind)
{
    StandardMenuLayout();
    Shell.HoverItem = -1;
    for (const MenuEntry& entry : MenuTable(kind))
        MenuAdd(entry.caption);
}

void TForm1::ShowMainMenu()
{
    FillMenu(MenuKind::Main);
    Shell.GameTypeMenuShown = true;
    Shell.MainMenuShown = true;
}

void TForm1::ShowPauseMenu()
{
    Shell.MainMenuShown = false;
    FillMenu(MenuKind::Pause);
}

void TForm1::ShowGameTypeMenu()
{
    FillMenu(MenuKind::GameType);
    Shell.MainMenuShown = false;
    Game.AimGuide = Shell.AimGuideSwitch;
    if (Shell.TournamentMode)
        CloseSearch(Shell.TournamentSearch);
    Shell.TournamentMode = false;
    Shell.GameTypeMenuShown = true;
}

bool TForm1::StartPlay(const QString& mapName)
{
    HideScorePanel();
    Shell.MapFileName = mapName;
    ShowPauseMenu();
    if (!StartScreen())
        return false;
    Game.Paused = true;
    TogglePause();
    Shell.GameTypeMenuShown = false;
    return true;
}

void TForm1::PlayRandomMap() { StartPlay(NoMapName); }

void TForm1::PlayMapFromFile()
{
    HideScorePanel();
    const std::optional<QString> chosen = AskMapToOpen();
    if (!chosen)
        return;
    // A map without balls was refused: back to choosing a game.
    if (!StartPlay(*chosen))
        ShowGameTypeMenu();
}

void TForm1::PlayNextTournamentMap()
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
    ComposeFrame(true);
    if (!Shell.TournamentMode)
        CloseSearch(search);
}

void TForm1::HideScorePanel() { Panel1->HideScorePanel(); }
