#pragma once

#include <QMainWindow>
#include <QTimer>

#include "platform/bitmap.h"
#include "render/play_screen.h"

class QDialog;
class QMenuBar;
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

    bool PlayInFront() const;
    // The top-left corner of the 330 x 630 picture in the client area.
    QPoint PictureCorner() const;

    QTimer Timer1;
    QTimer Timer2;
    ScorePanel* Panel1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    const Bitmap& Frame() const { return frame_; }

protected:
    // Whether the window has the keyboard focus of the desktop.
    virtual bool IsActive() const;

    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RunMenuElement(int menu, int index);
    void ShowModal(QDialog* dialog);
    void EndOfPlay();
    void FillMenu(const QStringList& captions);
    QSize ClientSize() const;
    // Repaints area of the window from the frame.
    void Present(QRect area);

    enum MenuKind { MainMenu, PauseMenu, GameTypeMenu };

    FrameCanvas* canvas_ = nullptr;
    Bitmap frame_;
    ScreenPlayView view_;
    QDialog* about_ = nullptr;
    QDialog* rules_ = nullptr;
    QDialog* scores_ = nullptr;
    SoundSwitch* sound_ = nullptr;
    bool buildingGraphics_ = false;
    bool skipNextRetry_ = false;
    bool closing_ = false;

    friend class FrameCanvas;
};
