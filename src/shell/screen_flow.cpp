// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "shell/screen_flow.h"

#include "editor/map_editor.h"
#include "engine/play.h"
#include "engine/services.h"
#include "menu/menu.h"
#include "platform/data_files.h"
#include "platform/file_names.h"
#include "platform/logging.h"
#include "platform/prompts.h"
#include "shell/map_recovery.h"
#include "render/play_graphics_state.h"
#include "shell/tournament_search.h"
#include "shell/window_state.h"

ScreenFlow::Screen ScreenFlow::ScreenFor(const ScreenFlags& flags, bool paused)
{
    if (flags.Starting)
        return Screen::StartText;
    if (flags.MainMenuShown || flags.GameTypeMenuShown || (paused && !flags.EditorMode))
        return Screen::Menu;
    if (flags.EditorMode)
        return Screen::Editor;
    return Screen::Play;
}

ScreenFlow::Screen ScreenFlow::ScreenInFront() const { return ScreenFor(flags_, app_.play.State().Paused); }

ScreenFlow::MenuKind ScreenFlow::MenuInFront() const
{
    if (flags_.MainMenuShown)
        return MenuKind::Main;
    if (!flags_.GameTypeMenuShown && app_.play.State().Paused)
        return MenuKind::Pause;
    return MenuKind::GameType;
}

bool ScreenFlow::PlayInFront() const
{
    return ScreenInFront() == Screen::Play && !app_.play.State().GameFinished;
}

const std::vector<ScreenFlow::MenuEntry>& ScreenFlow::MenuTable(MenuKind kind)
{
    static const std::vector<MenuEntry> main = {
        {QT_TRANSLATE_NOOP("ScreenFlow", "Новая игра"), &ScreenFlow::ShowGameTypeMenu},
        {QT_TRANSLATE_NOOP("ScreenFlow", "Редактор карт"), &ScreenFlow::EnterEditor},
        {QT_TRANSLATE_NOOP("ScreenFlow", "Чемпионы"), &ScreenFlow::ShowScores},
        {QT_TRANSLATE_NOOP("ScreenFlow", "Правила"), &ScreenFlow::ShowRules},
        {QT_TRANSLATE_NOOP("ScreenFlow", "О программе"), &ScreenFlow::ShowAbout},
        {QT_TRANSLATE_NOOP("ScreenFlow", "Выход"), &ScreenFlow::Quit},
    };
    // The pause menu is the main menu with a way back into the play on top.
    static const std::vector<MenuEntry> pause = [] {
        std::vector<MenuEntry> entries{
            {QT_TRANSLATE_NOOP("ScreenFlow", "Вернуться"), &ScreenFlow::ResumePlay}};
        entries.insert(entries.end(), main.begin(), main.end());
        return entries;
    }();
    static const std::vector<MenuEntry> gameType = {
        {QT_TRANSLATE_NOOP("ScreenFlow", "Случайная карта"), &ScreenFlow::PlayRandomMap},
        {QT_TRANSLATE_NOOP("ScreenFlow", "Из файла"), &ScreenFlow::PlayMapFromFile},
        {QT_TRANSLATE_NOOP("ScreenFlow", "Турнир"), &ScreenFlow::PlayNextTournamentMap},
        {QT_TRANSLATE_NOOP("ScreenFlow", "Вернуться"), &ScreenFlow::ShowMainMenu},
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
    app_.sounds.Play(SoundEffect::MenuClick, 0);
    (this->*table[static_cast<std::size_t>(index)].action)();
}

void ScreenFlow::MoveHighlight(MenuStep step)
{
    if (ScreenInFront() != Screen::Menu)
        return;
    const int count = static_cast<int>(MenuTable(MenuInFront()).size());
    const int current = hoverItem_ >= 0 && hoverItem_ < count ? hoverItem_ : -1;
    switch (step) {
    case MenuStep::Next:
        hoverItem_ = (current + 1) % count;
        break;
    case MenuStep::Previous:
        hoverItem_ = current <= 0 ? count - 1 : current - 1;
        break;
    case MenuStep::First:
        hoverItem_ = 0;
        break;
    case MenuStep::Last:
        hoverItem_ = count - 1;
        break;
    }
}

void ScreenFlow::FillMenu(MenuKind kind)
{
    ++menuFills_;
    app_.menu.StandardMenuLayout();
    hoverItem_ = -1;
    for (const MenuEntry& entry : MenuTable(kind))
        app_.menu.MenuAdd(tr(entry.caption));
}

void ScreenFlow::StartupDone() { flags_.Starting = false; }

void ScreenFlow::ShowMainMenu()
{
    FillMenu(MenuKind::Main);
    flags_.GameTypeMenuShown = true;
    flags_.MainMenuShown = true;
}

void ScreenFlow::ShowPauseMenu()
{
    flags_.MainMenuShown = false;
    FillMenu(MenuKind::Pause);
}

void ScreenFlow::ShowGameTypeMenu()
{
    FillMenu(MenuKind::GameType);
    flags_.MainMenuShown = false;
    app_.play.SetAimGuide(app_.shell.AimGuideSwitch);
    EndTournament();
    flags_.GameTypeMenuShown = true;
}

void ScreenFlow::EndTournament()
{
    if (flags_.TournamentMode)
        CloseSearch(app_.shell.TournamentSearch);
    flags_.TournamentMode = false;
}

void ScreenFlow::ShowScores() { window_.ShowModal(ModalWindow::Scores); }
void ScreenFlow::ShowRules() { window_.ShowModal(ModalWindow::Rules); }
void ScreenFlow::ShowAbout() { window_.ShowModal(ModalWindow::About); }
void ScreenFlow::Quit() { window_.CloseWindow(); }

bool ScreenFlow::StartScreen(bool show)
{
    app_.shell.AutoFireTicks = 0;
    window_.SizeWindow();
    window_.RunGameLoop(true);
    bool playable = true;
    if (flags_.EditorMode) {
        playable = editor_.EditorLoad(editor_.MapFileName() != NoMapName, editor_.MapFileName());
        window_.SetCaption(EditorCommands::Caption(editor_.MapFileName()));
    } else {
        const int remembered = app_.play.State().Score;
        // The play set up behind the menu at the start waits for the pictures to be built.
        if (!flags_.Starting)
            EnsurePlayPictures(app_.graphics);
        playable = app_.play.NewGame(editor_.MapFileName() != NoMapName, LocalPath(editor_.MapFileName()));
        if (flags_.TournamentMode)
            app_.play.CarryScore(remembered);
        window_.SetCaption(AppTitle);
    }
    if (show)
        window_.ShowNewScreen();
    if (!playable)
        qCInfo(LogFiles, "map %s not %s", qUtf8Printable(editor_.MapFileName()),
               flags_.EditorMode ? "edited" : "played");
    return playable;
}

bool ScreenFlow::StartPlay(const QString& mapName)
{
    window_.HideScorePanel();
    // Another play leaves the editor that waited behind a test play: its map is offered for saving
    // as when the editor is left.
    if (flags_.TestPlay) {
        editor_.AskSaveMap();
        flags_.TestPlay = false;
        // The map given up with "Нет" takes its recovery copy with it.
        app_.recovery.AfterStep(app_.editor, editor_.MapFileName(), flags_.EditorMode);
    }
    const QString previous = editor_.MapFileName();
    editor_.SetMapFileName(mapName);
    ShowPauseMenu();
    // The play takes the room of the menu's picture, and is shown once it is in front: the menu is
    // not composed again on the way. A refused map shows the menu anew.
    app_.menu.MenuBitmap.Clear();
    // A refused map is not the one in hand: the editor and the next play go on from the last.
    if (!StartScreen(false)) {
        editor_.SetMapFileName(previous);
        window_.ShowNewScreen();
        return false;
    }
    app_.play.SetPaused(true);
    flags_.GameTypeMenuShown = false;
    TogglePause();
    window_.ShowNewScreen();
    return true;
}

void ScreenFlow::PlayRandomMap() { StartPlay(NoMapName); }

void ScreenFlow::PlayMapFromFile()
{
    window_.HideScorePanel();
    const std::optional<QString> chosen = AskMapToOpen(app_.prompts, app_.data);
    if (!chosen)
        return;
    // A map that cannot be read or holds no ball was refused: back to choosing a game.
    if (!StartPlay(*chosen))
        ShowGameTypeMenu();
}

void ScreenFlow::PlayNextTournamentMap()
{
    TournamentSearchState& search = app_.shell.TournamentSearch;
    if (!flags_.TournamentMode && !FindFirstMap(search, app_.data)) {
        CloseSearch(search);
        return;
    }
    for (;;) {
        const bool playable = StartPlay(search.atHand);
        flags_.TournamentMode = FindNextMap(search).has_value();
        if (playable)
            break;
        // A refused map is skipped; with nothing after it the tournament is over.
        if (!flags_.TournamentMode) {
            ShowGameTypeMenu();
            CloseSearch(search);
            return;
        }
    }
    window_.ComposeFrame(true);
    if (!flags_.TournamentMode)
        CloseSearch(search);
}

void ScreenFlow::TogglePause()
{
    if (flags_.MainMenuShown)
        return;
    app_.play.SetPaused(!app_.play.State().Paused);
    window_.RunGameLoop(!app_.play.State().Paused);
    window_.SizeWindow();
    window_.ComposeFrame(true);
}

void ScreenFlow::ResumePlay()
{
    flags_.MainMenuShown = false;
    TogglePause();
}

void ScreenFlow::EndOfPlay()
{
    // A test play goes back to the editor: no name to enter, nothing for the score list.
    if (flags_.TestPlay) {
        ReturnToEditor(tr("Проверка карты: %1\nвыстрелы: %2, очки: %3")
                           .arg(app_.play.State().GameWon ? tr("победа") : tr("поражение"))
                           .arg(app_.play.State().ShotsFired)
                           .arg(app_.play.State().Score));
        return;
    }
    flags_.MainMenuShown = true;
    flags_.GameTypeMenuShown = true;
    if (flags_.TournamentMode) {
        PlayNextTournamentMap();
        return;
    }
    ShowMainMenu();
    if (app_.play.State().GameWon) {
        window_.ShowScorePanel(app_.play.State().Score);
    } else {
        window_.HideScorePanel();
        app_.prompts.Message(tr("Вы проиграли!!!"), AppTitle);
    }
}

void ScreenFlow::EnterEditor()
{
    window_.HideScorePanel();
    if (flags_.TestPlay) {
        ReturnToEditor(QString());
        return;
    }
    if (app_.shell.FullScreen) {
        app_.prompts.Message(tr("Редактор карт в полноэкранном режиме не работает"), tr("Ошибка"));
        return;
    }
    // A map left unsaved by a run that did not end is offered first; put off, it waits for the next
    // time and the editor is not entered.
    const RecoveryChoice recovered = app_.recovery.Ask();
    if (recovered == RecoveryChoice::Postponed)
        return;
    flags_.MainMenuShown = false;
    EndTournament();
    flags_.EditorMode = true;
    // The editor's picture takes the room of the menu's, and the editor is in front from its first
    // composition on: the menu is not composed again on the way.
    app_.menu.MenuBitmap.Clear();
    flags_.GameTypeMenuShown = false;
    editor_.Open();
    StartScreen();
    editor_.OfferRecovery(recovered == RecoveryChoice::Restore);
}

void ScreenFlow::LeaveEditor()
{
    editor_.AskSaveMap();
    editor_.Close();
    flags_.EditorMode = false;
    ShowMainMenu();
    window_.ComposeFrame(true);
    StartScreen();
}

void ScreenFlow::StartTestPlay()
{
    if (!flags_.EditorMode || flags_.TestPlay)
        return;
    // A press held on the field ends here; the play's own release must not finish it later.
    editor_.AbandonPress();
    EnsurePlayPictures(app_.graphics);
    // An empty map is refused with its message, and the editor stays.
    if (!app_.play.NewGameOfGrid(app_.editor.EditorField)) {
        window_.ComposeFrame(true);
        return;
    }
    flags_.TestPlay = true;
    flags_.EditorMode = false;
    editor_.Close();
    ShowPauseMenu();
    flags_.GameTypeMenuShown = false;
    app_.shell.AutoFireTicks = 0;
    window_.SizeWindow();
    window_.SetCaption(tr("Проверка карты [%1]").arg(editor_.MapFileName()));
    window_.ShowNewScreen();
    app_.play.SetPaused(true);
    TogglePause();
}

void ScreenFlow::ReturnToEditor(const QString& outcome)
{
    flags_.TestPlay = false;
    flags_.MainMenuShown = false;
    flags_.GameTypeMenuShown = false;
    flags_.EditorMode = true;
    app_.shell.AutoFireTicks = 0;
    editor_.Reopen();
    editor_.ShowNote(outcome);
    // The loop stops by itself outside a play and wakes the cursor's timer for the editor.
    window_.RunGameLoop(true);
    window_.ShowNewScreen();
}
