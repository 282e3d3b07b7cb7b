// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include "platform/bitmap.h"
#include "render/screen_play_view.h"
#include "shell/editor_commands.h"
#include "shell/held_keys.h"
#include "shell/orvanta.h"
#include "shell/screen_flow.h"
#include "shell/loop_rest.h"
#include "shell/picture_fit.h"
#include "shell/pointer_aim.h"
#include "shell/timer_pace.h"

#include <QMainWindow>
#include <QMargins>
#include <QRegion>
#include <QTimer>

#include <optional>
#include <vector>

class QAction;
class QDialog;
class QMenuBar;
class TForm2;
class ScorePanel;
class SoundSwitch;
class FrameCanvas;
class MapCheckWindow;

// The main window: play, the menus and the editor all take place in it. Which screen is in front is
// decided by ScreenFlow, what an editor command does by EditorCommands; the window holds its
// controls, the two timers and the picture, and its handlers pass each event on.
class TForm1 : public QMainWindow, private FlowWindow, private EditorWindow {
    Q_OBJECT

public:
    // Virtual-key codes the handlers understand.
    enum Key {
        VkTab = 9,
        VkReturn = 13,
        VkPause = 19,
        VkEscape = 27,
        VkSpace = 32,
        VkEnd = 35,
        VkHome = 36,
        VkLeft = 37,
        VkUp = 38,
        VkRight = 39,
        VkDown = 40,
        VkM = 77,
        VkP = 80
    };
    enum class Button { Left, Right, Middle };
    using Screen = ScreenFlow::Screen;
    using MenuKind = ScreenFlow::MenuKind;

    // Creating the window runs FormCreate. The window works on app's objects; app outlives it.
    explicit TForm1(Orvanta& app, QWidget* parent = nullptr);
    ~TForm1() override;

    // The windows opened from the menus; any of them may be absent.
    void SetModalWindows(QDialog* about, QDialog* rules, QDialog* scores);
    // The sound's on/off switch for the M key; without one the key does nothing.
    void SetSoundSwitch(SoundSwitch* sound) { sound_ = sound; }

    // Event handlers, callable directly by tests.
    void FormActivate();
    void Timer1Timer();
    void Timer2Timer();
    // What the game loop's timer runs: a tick, resting while the play is quiet.
    void GameLoopTick();
    // shift: the Shift key was held (fine aim, Shift+Tab).
    void FormKeyDown(int key, bool shift = false);
    void FormMouseDown(Button button, int x, int y);
    void FormMouseUp(Button button, int x, int y);

    // The editor's menu bar.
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

    // A menu-bar item by its name ("N24", "nRed", "nEditor", ...); null for an unknown name.
    QAction* MenuItem(const QString& name) const;
    // The map check's window, once F8 made it.
    MapCheckWindow* CheckWindow() const { return commands_.CheckWindow(); }
    Screen ScreenInFront() const { return flow_.ScreenInFront(); }
    const ScreenFlags& Flags() const override { return flow_.Flags(); }
    int HoverItem() const { return flow_.HoverItem(); }
    // As the pointer coming to rest over the element numbered index.
    void HighlightItem(int index) { flow_.HighlightItem(index); }
    const QString& MapFileName() const { return commands_.MapFileName(); }
    // Where the pointer is held while a play aims by the mouse: the window's middle, across its frame.
    int CursorCentreX() const { return cursorCentreX_; }
    bool PlayInFront() const { return flow_.PlayInFront(); }
    // The top-left corner of the 330 x 630 picture in the client area, and its place and size there.
    QPoint PictureCorner() const;
    const PictureFit& Fit() const { return fit_; }

    QTimer Timer1;
    QTimer Timer2;
    ScorePanel* Panel1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    TForm2* Form2 = nullptr;  // the editor's palette window
    const Bitmap& Frame() const { return frame_; }
    LoopRest& GameLoopRest() { return loopRest_; }

protected:
    // Whether the window has the keyboard focus of the desktop.
    virtual bool IsActive() const;

    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // What the screen flow and the editor's commands ask of the window.
    void ComposeFrame(bool full) override;
    void SizeWindow() override;
    void RunGameLoop(bool run) override;
    void SetCaption(const QString& caption) override;
    void ShowNewScreen() override;
    void CloseWindow() override;
    void ShowModal(ModalWindow which) override;
    void ShowScorePanel(int score) override;
    void HideScorePanel() override;
    QRect OuterGeometry() const override;
    bool RestartScreen() override;
    void LeaveEditor() override;
    void StartTestPlay() override;

    // What a key does, by where it acts: in a play in front and undecided, in a menu in front, or on any
    // screen after the screen's own.
    enum class KeyScope { Play, Menu, Any };
    struct KeyBinding {
        int key;
        KeyScope scope;
        void (*run)(TForm1& form, bool shift);
    };
    static const std::vector<KeyBinding>& KeyTable();
    void RunKey(KeyScope scope, int key, bool shift);
    // A menu key moves the highlight (from no highlight when fromEnds and the mouse held it) or runs the
    // highlighted element.
    void MoveHighlightByKey(ScreenFlow::MenuStep step, bool fromEnds);
    void RunHighlightedByKey();
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A key brought a menu in front: it starts on its first element.
    void HighlightFirstByKey();

    QSize ClientSize() const;
    // The picture's place and size for the client area as it now is.
    void FitPictureToClient();
    // The window frame's edges around the client area, as far as the window system told them.
    QMargins FrameMargins() const;
    // Moves a window lower than the work area up, as far as the work area's top.
    void KeepOnScreen();
    // Counts ticks of a quiet play that were slept through: each would only have counted towards the
    // next shot of its own.
    void SkipQuietTicks(int ticks);
    // Marks area of the frame for the window; PaintPresented shows what was marked.
    void Present(QRect area);
    // Shows the marked parts of the window at once, in one go: written into the window's backing store
    // and flushed where the window system allows it, else one paint; either way one copy to the window
    // system, with no event posted to the loop for it.
    void PaintPresented();

    FrameCanvas* canvas_ = nullptr;
    Orvanta& app_;
    Bitmap frame_;
    QDialog* about_ = nullptr;
    QDialog* rules_ = nullptr;
    QDialog* scores_ = nullptr;
    SoundSwitch* sound_ = nullptr;
    bool buildingGraphics_ = false;
    bool skipNextRetry_ = false;
    // A key set the menu's highlight: it stays until the mouse moves or presses.
    bool keyHighlight_ = false;
    // A press on the window whose release has not come yet; a release without one does nothing.
    bool mouseHeld_ = false;
    int cursorCentreX_ = 0;
    std::optional<QPoint> hoverPointer_;  // where the cursor timer last saw the pointer, in the client
    PictureFit fit_;
    PointerAim aim_;
    QMargins fittedMargins_;  // the frame's edges the window was last sized for
    bool startupQueued_ = false;
    // A held key's repeats count only when its press came to this window.
    HeldKeys heldKeys_;
    // The cursor timer rests while its ticks see nothing change. The game loop sleeps through a play
    // where nothing moves until its next shot of its own, counting the ticks it slept through: once
    // nothing moves, only input or that shot changes anything, so two quiet ticks are enough: a player's
    // keys between the shots wake it for no more than that.
    static constexpr int RestInterval = 250;
    static constexpr int PlayRestInterval = 1000;
    TimerPace pace2_{Timer2, 20, RestInterval, 25};
    LoopRest loopRest_{Timer1, 19, 2, [this](int ticks) { SkipQuietTicks(ticks); }};
    Screen pacedScreen_ = Screen::StartText;
    bool presented_ = false;  // the frame went to the window since the running tick (of either timer) began
    QRegion unpainted_;       // the client area's parts presented since the last paint
    QAction* leaveItem_ = nullptr;  // "Покинуть редактор карт"
    // The flow first: the commands ask it which screen is in front from their construction on, and it
    // only keeps a reference to them until then.
    ScreenFlow flow_;
    EditorCommands commands_;

    friend class FrameCanvas;
};
