// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QCoreApplication>
#include <QString>

#include <vector>

#include "shell/editor_commands.h"

class DataFolders;
class MapEditor;
class MapRecovery;
class Play;
class Prompts;
class SoundSink;
struct MenuState;
struct PlayGraphicsState;
struct WindowState;

// What the screen flow needs of the main window.
class FlowWindow {
public:
    virtual void ComposeFrame(bool full) = 0;
    virtual void SizeWindow() = 0;
    // The game loop's timer runs or stops.
    virtual void RunGameLoop(bool run) = 0;
    virtual void SetCaption(const QString& caption) = 0;
    // The whole picture is drawn again from black, and the window kept above the task bar.
    virtual void ShowNewScreen() = 0;
    virtual void CloseWindow() = 0;
    virtual void ShowModal(ModalWindow which) = 0;
    // The score panel in the middle of the picture: a won play's score and the name box, or nothing.
    virtual void ShowScorePanel(int score) = 0;
    virtual void HideScorePanel() = 0;

protected:
    virtual ~FlowWindow() = default;
};

// Which screen and which menus are up, as the flow's transitions left them.
struct ScreenFlags {
    bool Starting = true;
    bool MainMenuShown = true;
    bool GameTypeMenuShown = true;
    bool EditorMode = false;
    bool TournamentMode = false;
    // A test play of the editor's map is in front, or was left through the menus: the editor waits
    // behind it with everything as it was, to come back to.
    bool TestPlay = false;
};

// Which screen and which menu are in front, and every way from one to the next. The screen's flags
// are the flow's own, and the play's Paused as the menus use it is written here and nowhere else.
class ScreenFlow {
    Q_DECLARE_TR_FUNCTIONS(ScreenFlow)

public:
    // What fills the picture. The flags alone decide it.
    enum class Screen { StartText, Menu, Editor, Play };
    enum class MenuKind { Main, Pause, GameType };

    // What the flow works on and with; all of it outlives the flow.
    struct Uses {
        WindowState& shell;
        Play& play;
        MapEditor& editor;  // the grid a test play starts from
        PlayGraphicsState& graphics;
        MenuState& menu;
        SoundSink& sounds;
        Prompts& prompts;
        const DataFolders& data;
        MapRecovery& recovery;
    };

    ScreenFlow(FlowWindow& window, EditorCommands& editor, const Uses& uses)
        : window_(window), editor_(editor), app_(uses)
    {}

    Screen ScreenInFront() const;
    // The screen that flags and a paused play put in front.
    static Screen ScreenFor(const ScreenFlags& flags, bool paused);
    const ScreenFlags& Flags() const { return flags_; }
    // The highlighted element of the menu in front, or -1. The pointer and the keys move the same
    // highlight: the window through HighlightItem, the menu keys through MoveHighlight; a menu filled
    // anew starts with none.
    int HoverItem() const { return hoverItem_; }
    void HighlightItem(int index) { hoverItem_ = index; }
    // The menu a release runs an element of, while a menu is in front.
    MenuKind MenuInFront() const;
    // A play is in front and still undecided: the game loop steps it and input reaches it.
    bool PlayInFront() const;

    // The transitions.
    void StartupDone();
    void ShowMainMenu();
    void ShowPauseMenu();
    void ShowGameTypeMenu();
    void PlayRandomMap();
    void PlayMapFromFile();
    void PlayNextTournamentMap();
    void TogglePause();
    void ResumePlay();
    // The game loop found the play decided.
    void EndOfPlay();
    void EnterEditor();
    void LeaveEditor();
    // F9 in the editor: a play of the grid on screen, saved or not. The editor waits behind it, as it
    // was, until the play is decided or "Редактор карт" in a menu brings it back.
    void StartTestPlay();

    // Runs the element numbered index of the menu in front; nothing for a place between elements.
    void RunMenuElement(int index);
    // The keys' ways through the menu in front. They move the same highlight as the mouse, wrapping
    // around; from no highlight the next element is the first and the previous one the last.
    enum class MenuStep { Next, Previous, First, Last };
    void MoveHighlight(MenuStep step);
    // Counts the menus filled, so that the window can tell a menu that a key brought in front.
    int MenuFills() const { return menuFills_; }
    // Sets up the screen in front anew: a play of the current map, or the editor with it. False when
    // the map was refused.
    // show: the new screen is composed and shown at once; a caller that has more to set first
    // shows it itself.
    bool StartScreen(bool show = true);

private:
    // One element of a graphical menu: its caption and what a click on it does.
    struct MenuEntry {
        const char* caption;
        void (ScreenFlow::*action)();
    };
    static const std::vector<MenuEntry>& MenuTable(MenuKind kind);
    void FillMenu(MenuKind kind);
    // Sets up a play of mapName and brings it in front; false when the map was refused.
    bool StartPlay(const QString& mapName);
    void EndTournament();
    // The editor comes back from a test play as it was left, the outcome (if any) in its caption.
    void ReturnToEditor(const QString& outcome);
    void ShowScores();
    void ShowRules();
    void ShowAbout();
    void Quit();

    FlowWindow& window_;
    EditorCommands& editor_;
    Uses app_;
    ScreenFlags flags_;
    int menuFills_ = 0;
    int hoverItem_ = -1;
};
