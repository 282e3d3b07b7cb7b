// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include "platform/bitmap.h"
#include "platform/prompts.h"
#include "render/play_screen.h"

#include <QMainWindow>
#include <QTimer>

#include <vector>

class QAction;
class QDialog;
class QMenu;
class QMenuBar;
class TForm2;
class ScorePanel;
class SoundSwitch;
class FrameCanvas;

// The main window: play, the menus and the editor all take place in it. Its
// state lives in Shell (window_state.h) and Game (the engine); the window holds
// its controls and the event handlers.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // Virtual-key codes the handlers understand.
    enum Key { VkPause = 19, VkEscape = 27, VkLeft = 37, VkUp = 38, VkRight = 39, VkM = 77, VkP = 80 };
    enum class Button { Left, Right, Middle };
    // What fills the picture. The window's flags alone decide it (ScreenInFront).
    enum class Screen { StartText, Menu, Editor, Play };
    enum class MenuKind { Main, Pause, GameType };

    // Creating the window runs FormCreate.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The windows opened from the menus; any of them may be absent.
    void SetModalWindows(QDialog* about, QDialog* rules, QDialog* scores);
    // The sound's on/off switch for the M key; without one the key does nothing.
    void SetSoundSwitch(SoundSwitch* sound) { sound_ = sound; }

    // Event handlers, callable directly by tests.
    void FormActivate();
    void Timer1Timer();
    void Timer2Timer();
    void FormKeyDown(int key);
    void FormMouseDown(Button button, int x, int y);
    void FormMouseUp(Button button, int x, int y);

    // Screen flow.
    void SizeWindow();
    bool StartScreen();
    void ComposeFrame(bool full);
    void TogglePause();
    void ShowMainMenu();
    void ShowPauseMenu();
    void ShowGameTypeMenu();
    void PlayRandomMap();
    void PlayMapFromFile();
    void PlayNextTournamentMap();
    void EnterEditor();
    void HideScorePanel();

    // The editor's commands, from its menu bar.
    void N24Click();  // leave the editor
    void N29Click();  // new empty field
    void N7Click();   // open a map
    void N8Click();   // save the map
    void N30Click();  // leave the program
    void UndoClick();
    void RedoClick();
    void nLineClick();
    void nCircleClick();
    void nFillCircleClick();
    void nFillClick();
    void nBrushClick();
    void nBlueClick();
    void nCaynClick();
    void nGreenClick();
    void nYellowClick();
    void nRedClick();
    void nMagentaClick();
    void nRandomClick();
    void ShowRulesFromMenu();
    void ShowAboutFromMenu();
    // Offers to save the editor's map while it is unsaved.
    void AskSaveMap();
    // The same question before the window closes from the editor, with Cancel: false when the
    // window is to stay, because the map maker cancelled or the map they chose to save was not saved.
    bool MayCloseWithMap();
    // Prepares the editor's pictures and fills its grid from a map file or empties it; false when
    // the file could not be read, which leaves the grid as it was.
    bool EditorLoad(bool fromFile, const QString& fileName);
    // A menu-bar item by its name ("N24", "nRed", "nEditor", ...); null for an unknown name.
    QAction* MenuItem(const QString& name) const;

    // The one place that says which screen is in front.
    Screen ScreenInFront() const;
    // The menu a release runs an element of, while a menu is in front.
    MenuKind MenuInFront() const;
    // A play is in front and still undecided: the game loop steps it and input reaches it.
    bool PlayInFront() const;
    // The top-left corner of the 330 x 630 picture in the client area.
    QPoint PictureCorner() const;

    QTimer Timer1;
    QTimer Timer2;
    ScorePanel* Panel1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    TForm2* Form2 = nullptr;  // the editor's palette window
    const Bitmap& Frame() const { return frame_; }

protected:
    // Whether the window has the keyboard focus of the desktop.
    virtual bool IsActive() const;

    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // One element of a graphical menu: its caption and what a click on it does.
    struct MenuEntry {
        QString caption;
        void (TForm1::*action)();
    };
    static const std::vector<MenuEntry>& MenuTable(MenuKind kind);
    void FillMenu(MenuKind kind);
    void RunMenuElement(MenuKind kind, int index);

    // Sets up a play of mapName and brings it in front; false when the map was refused.
    bool StartPlay(const QString& mapName);
    void ResumePlay();
    void ShowScores();
    void ShowRules();
    void ShowAbout();
    void CloseWindow();
    void ShowModal(QDialog* dialog);
    void EndOfPlay();
    QSize ClientSize() const;

    // The editor's part of the window.
    void BuildMenuBar();
    Prompts::Answer AskSaveMap(Prompts::Buttons buttons);
    void SetEditorMenus(bool active);
    void ChooseTool(int tool);
    void ChooseColorItem(int x);
    void MarkColorItem(int color);
    void UncheckToolItems();
    void UncheckColorItems();
    void UpdateUndoItems();
    void PlacePalette();
    // Runs an editor command only while the editor is active, whatever a stray shortcut does.
    void EditorCommand(void (TForm1::*command)());
    // Repaints area of the window from the frame.
    void Present(QRect area);

    FrameCanvas* canvas_ = nullptr;
    Bitmap frame_;
    ScreenPlayView view_;
    QDialog* about_ = nullptr;
    QDialog* rules_ = nullptr;
    QDialog* scores_ = nullptr;
    SoundSwitch* sound_ = nullptr;
    bool buildingGraphics_ = false;
    bool mapQuestionAnswered_ = false;  // "Выход" has asked about the map already
    bool skipNextRetry_ = false;

    friend class FrameCanvas;
};
