// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "shell/tform1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

#include "platform/desktop.h"
#include "platform/form_font.h"
#include "editor/map_editor.h"
#include "engine/game_drive.h"
#include "engine/game_state.h"
#include "scores/high_score.h"
#include "menu/menu.h"
#include "platform/prompts.h"
#include "scores/score_panel.h"
#include "engine/services.h"
#include "render/editor_screen.h"
#include "render/sheet_layout.h"
#include "shell/map_recovery.h"
#include "shell/window_state.h"
#include "sound/sound_switch.h"

constexpr int PictureWidth = ScreenWidth;
constexpr int PictureHeight = ScreenHeight;

// The client area: shows the composed frame and passes mouse buttons on.
class FrameCanvas : public QWidget {
public:
    explicit FrameCanvas(TForm1* owner) : QWidget(owner), owner_(owner)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);  // keeps the cursor's position known without asking the window system
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const QImage& image = std::as_const(owner_->frame_).Image();
        for (const QRect& area : event->region()) {
            if (image.isNull())
                painter.fillRect(area, Qt::black);
            else
                painter.drawImage(area, image, area);
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint p = event->position().toPoint();
        owner_->FormMouseDown(ToButton(event->button()), p.x(), p.y());
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const QPoint p = event->position().toPoint();
        owner_->FormMouseUp(ToButton(event->button()), p.x(), p.y());
    }

private:
    static TForm1::Button ToButton(Qt::MouseButton button)
    {
        switch (button) {
        case Qt::LeftButton:
            return TForm1::Button::Left;
        case Qt::RightButton:
            return TForm1::Button::Right;
        default:
            return TForm1::Button::Middle;
        }
    }

    TForm1* owner_;
};

namespace {

// The rules' message boxes, shown as the platform's.
class PromptMessages : public MessageSink {
public:
    void ShowMessage(const std::string& text, const std::string& caption) override
    {
        UserPrompts().Message(QString::fromStdString(text), QString::fromStdString(caption));
    }
};

PromptMessages promptMessages;

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), commands_(this, menuBar(), *this), flow_(*this, commands_)
{
    setWindowTitle(AppTitle);
    setFont(FormFont());

    canvas_ = new FrameCanvas(this);
    setCentralWidget(canvas_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    MainMenu1 = menuBar();
    Form2 = commands_.Palette();

    Panel1 = new ScorePanel(canvas_);
    Panel1->HideScorePanel();

    Timer1.setInterval(19);
    Timer2.setInterval(20);
    connect(&Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(&Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);

    SetPlayView(&view_);
    SetMessageSink(&promptMessages);

    move(0, 0);
    SizeWindow();

    // FormCreate
    const QRect outer = frameGeometry();
    Shell.CursorCentreX = outer.width() / 2;
    TheDesktop().SetCursorPos(QPoint(outer.width() / 2, outer.height() / 2));
    flow_.ShowMainMenu();
    flow_.StartScreen();
    LoadScores();

    Timer1.start();
    Timer2.start();
}

TForm1::~TForm1()
{
    SetPlayView(nullptr);
    SetMessageSink(nullptr);
}

void TForm1::SetModalWindows(QDialog* about, QDialog* rules, QDialog* scores)
{
    about_ = about;
    rules_ = rules;
    scores_ = scores;
}

bool TForm1::IsActive() const { return isActiveWindow(); }

QSize TForm1::ClientSize() const { return canvas_->size(); }

QPoint TForm1::PictureCorner() const
{
    if (!Shell.FullScreen)
        return {0, 0};
    const QSize client = ClientSize();
    return {(client.width() - PictureWidth) / 2, (client.height() - PictureHeight) / 2};
}

void TForm1::SizeWindow()
{
    const bool frameless = Shell.FullScreen && !Shell.EditorMode;
    const Qt::WindowFlags flags =
        frameless ? Qt::Window | Qt::FramelessWindowHint
                  : Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint;
    if (windowFlags() != flags) {
        const bool wasVisible = isVisible();
        setWindowFlags(flags);
        if (wasVisible)
            show();
    }
    if (frameless) {
        const QSize screen = TheDesktop().ScreenSize();
        canvas_->setFixedSize(screen);
        move(0, 0);
    } else {
        canvas_->setFixedSize(PictureWidth, PictureHeight);
    }
    adjustSize();
}

void TForm1::RunGameLoop(bool run)
{
    if (run)
        Timer1.start();
    else
        Timer1.stop();
}

void TForm1::SetCaption(const QString& caption) { setWindowTitle(caption); }

void TForm1::ShowNewScreen()
{
    const int workArea = TheDesktop().WorkAreaHeight();
    const QRect outer = frameGeometry();
    if (workArea < outer.top() + outer.height())
        move(outer.left(), workArea - outer.height());
    frame_.FillRect(0, 0, frame_.Width(), frame_.Height(), Black);
    canvas_->update();
    ComposeFrame(true);
}

void TForm1::ComposeFrame(bool full)
{
    const QSize client = ClientSize();
    if (frame_.Width() != client.width() || frame_.Height() != client.height()) {
        frame_.SetSize(client.width(), client.height());
        frame_.FillRect(0, 0, client.width(), client.height(), Black);
        canvas_->update();
    }
    // The screens write only what differs from what the window shows, and
    // only that is repainted.
    const QPoint corner = PictureCorner();
    Damage changed;
    switch (flow_.ScreenInFront()) {
    case Screen::StartText:
        frame_.FillRect(0, 0, frame_.Width(), frame_.Height(), Black);
        frame_.TextOut(0, 0, QStringLiteral("Инициализация..."), Bitmap::Font{QString(), 12, White});
        Present(QRect(QPoint(0, 0), client));
        return;
    case Screen::Menu:
        DrawMenuScreen(frame_, corner.x(), corner.y(), Shell.HoverItem, Shell.MouseHeld, &changed);
        break;
    case Screen::Editor:
        DrawEditor(frame_, corner.x(), corner.y(), full, &changed);
        break;
    case Screen::Play:
        DrawGame(frame_, corner.x(), corner.y(), full, &changed);
        break;
    }
    for (const QRect& area : changed.Rects())
        Present(area);
}

void TForm1::Present(QRect area)
{
    area &= QRect(0, 0, frame_.Width(), frame_.Height());
    if (!area.isEmpty())
        canvas_->update(area);
}

void TForm1::FormActivate()
{
    if (buildingGraphics_)
        return;
    ComposeFrame(true);
    if (!Shell.Starting)
        return;
    // Closing our own error message re-activates the window; that is not a
    // reason to try again at once and show the same message in a loop.
    if (skipNextRetry_) {
        skipNextRetry_ = false;
        return;
    }
    buildingGraphics_ = true;
    const BuildResult result = BuildGraphics();
    buildingGraphics_ = false;
    if (result == BuildResult::Failed) {
        skipNextRetry_ = true;
        return;
    }
    flow_.StartupDone();
    // The start text goes; in full screen nothing else would cover it.
    frame_.FillRect(0, 0, frame_.Width(), frame_.Height(), Black);
    canvas_->update();
}

void TForm1::Timer1Timer()
{
    if (PlayInFront()) {
        GameStep();
        if (Shell.AutoFireTicks + 1 == 250)
            Fire();
        Shell.AutoFireTicks = (Shell.AutoFireTicks + 1) % 250;
    } else {
        Timer1.stop();
        if (Game.GameFinished && !Shell.EditorMode)
            flow_.EndOfPlay();
    }
    ComposeFrame(false);
}

void TForm1::ShowScorePanel(int score)
{
    const QSize client = ClientSize();
    Panel1->move((client.width() - Panel1->width()) / 2, (client.height() - Panel1->height()) / 2);
    Panel1->ShowResult(score);
}

void TForm1::HideScorePanel() { Panel1->HideScorePanel(); }

void TForm1::Timer2Timer()
{
    const QPoint cursor = TheDesktop().CursorPos();
    const QRect outer = frameGeometry();
    if (PlayInFront() && IsActive()) {
        const int x = cursor.x() - outer.left();
        if (x > Shell.CursorCentreX)
            RotateGun(false, x - Shell.CursorCentreX);
        else if (x < Shell.CursorCentreX)
            RotateGun(true, Shell.CursorCentreX - x);
        const QPoint centre(outer.left() + outer.width() / 2, outer.top() + outer.height() / 2);
        if (cursor != centre)
            TheDesktop().SetCursorPos(centre);
        if (canvas_->cursor().shape() != Qt::BlankCursor)
            canvas_->setCursor(Qt::BlankCursor);
    } else {
        if (canvas_->cursor().shape() != Qt::ArrowCursor)
            canvas_->setCursor(Qt::ArrowCursor);
        QPoint point = canvas_->mapFromGlobal(cursor);
        if (Shell.FullScreen)
            point -= PictureCorner();
        switch (ScreenInFront()) {
        case Screen::Menu:
            Shell.HoverItem = MenuItemAt(point.x(), point.y());
            ComposeFrame(true);
            break;
        case Screen::Editor:
            EditorHover(point.x(), point.y());
            ComposeFrame(true);
            break;
        case Screen::StartText:
        case Screen::Play:
            break;
        }
    }
    Shell.CursorCentreX = outer.width() / 2;
}

void TForm1::FormKeyDown(int key)
{
    if (PlayInFront()) {
        if (key == VkLeft)
            RotateGun(true, 5);
        else if (key == VkRight)
            RotateGun(false, 5);
        else if (key == VkUp) {
            Shell.AutoFireTicks = 0;
            Fire();
        }
        ComposeFrame(false);
    }
    if (key == VkEscape) {
        if (Game.Paused)
            close();
        else
            flow_.TogglePause();
    } else if (key == VkPause || key == VkP) {
        flow_.TogglePause();
    } else if (key == VkM && sound_) {
        sound_->Toggle();
    }
}

void TForm1::FormMouseDown(Button button, int x, int y)
{
    Shell.MouseHeld = true;
    if (PlayInFront()) {
        Shell.AutoFireTicks = 0;
        Fire();
        ComposeFrame(false);
        return;
    }
    // The editor never runs full screen, so client and picture coordinates agree.
    if (ScreenInFront() == Screen::Editor) {
        EditorMouseDown(x, y, button == Button::Left);
        commands_.StepDone();  // a line ends at a press
    }
    ComposeFrame(true);
}

void TForm1::FormMouseUp(Button, int x, int y)
{
    // Only the release of a press on this window counts: one whose press began in another window
    // runs no menu element and reaches no tool.
    if (!Shell.MouseHeld)
        return;
    Shell.MouseHeld = false;
    // A release that runs a menu element never reaches the editor, also when the element enters it.
    switch (ScreenInFront()) {
    case Screen::Menu:
        flow_.RunMenuElement(Shell.HoverItem);
        break;
    case Screen::Editor:
        EditorMouseUp(x, y);
        commands_.StepDone();
        break;
    case Screen::StartText:
    case Screen::Play:
        break;
    }
    ComposeFrame(true);
}

void TForm1::CloseWindow() { close(); }

void TForm1::ShowModal(ModalWindow which)
{
    QDialog* dialog = which == ModalWindow::About ? about_ : which == ModalWindow::Rules ? rules_ : scores_;
    if (dialog)
        dialog->exec();
}

QRect TForm1::OuterGeometry() const { return frameGeometry(); }
bool TForm1::RestartScreen() { return flow_.StartScreen(); }
void TForm1::LeaveEditor() { flow_.LeaveEditor(); }

QAction* TForm1::MenuItem(const QString& name) const { return commands_.MenuItem(name); }

void TForm1::N24Click() { flow_.LeaveEditor(); }
void TForm1::N29Click() { commands_.NewField(); }
void TForm1::N7Click() { commands_.OpenMap(); }
void TForm1::N8Click() { commands_.SaveMap(); }
void TForm1::N30Click() { commands_.Quit(); }
void TForm1::UndoClick() { commands_.Undo(); }
void TForm1::RedoClick() { commands_.Redo(); }
void TForm1::nLineClick() { commands_.SelectTool(EditorToolLine); }
void TForm1::nCircleClick() { commands_.SelectTool(EditorToolCircle); }
void TForm1::nFillCircleClick() { commands_.SelectTool(EditorToolFilledCircle); }
void TForm1::nFillClick() { commands_.SelectTool(EditorToolFill); }
void TForm1::nBrushClick() { commands_.SelectTool(EditorToolBrush); }
void TForm1::nBlueClick() { commands_.SelectColor(0); }
void TForm1::nCaynClick() { commands_.SelectColor(1); }
void TForm1::nGreenClick() { commands_.SelectColor(2); }
void TForm1::nYellowClick() { commands_.SelectColor(3); }
void TForm1::nRedClick() { commands_.SelectColor(4); }
void TForm1::nMagentaClick() { commands_.SelectColor(5); }
void TForm1::nRandomClick() { commands_.SelectColor(RandomColor); }

bool TForm1::event(QEvent* event)
{
    // A modal window takes the mouse: the release of a press held on the field goes to it, or
    // nowhere, so the press ends here and neither the cursor poll nor a late release paints for it.
    if (event->type() == QEvent::WindowBlocked) {
        Shell.MouseHeld = false;
        if (Shell.EditorMode)
            commands_.AbandonPress();
    }
    return QMainWindow::event(event);
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // FormClose: an unsaved map and then the list are saved first; the window stays whenever
    // something would be lost, unless the player chooses to leave without the new scores.
    if (!commands_.MayCloseWithMap() || SaveScores() == SaveResult::NotSaved) {
        event->ignore();
        return;
    }
    Timer1.stop();
    Timer2.stop();
    RecoveryAtEnd();  // a normal end leaves no recovery copy
    // The palette goes with the window; left open it would keep the program running.
    commands_.ClosePalette();
    event->accept();
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // Typing a name in the score panel is not game input.
    QWidget* focus = QApplication::focusWidget();
    if (focus && Panel1->isAncestorOf(focus)) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    int key = 0;
    switch (event->key()) {
    case Qt::Key_Left: key = VkLeft; break;
    case Qt::Key_Right: key = VkRight; break;
    case Qt::Key_Up: key = VkUp; break;
    case Qt::Key_Escape: key = VkEscape; break;
    case Qt::Key_Pause: key = VkPause; break;
    case Qt::Key_M: key = VkM; break;
    case Qt::Key_P:
        key = VkP;
        break;
    default:
        // The P and M keys on a Russian layout (Cyrillic ze and soft sign) work too.
        if (event->text() == QStringLiteral("з") || event->text() == QStringLiteral("З"))
            key = VkP;
        else if (event->text() == QStringLiteral("ь") || event->text() == QStringLiteral("Ь"))
            key = VkM;
        break;
    }
    FormKeyDown(key);
}
