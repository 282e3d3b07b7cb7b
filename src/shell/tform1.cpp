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
#include <QShortcutEvent>

#include <utility>

#include "platform/desktop.h"
#include "platform/form_font.h"
#include "editor/map_editor.h"
#include "scores/high_score.h"
#include "menu/menu.h"
#include "platform/prompts.h"
#include "platform/window_place.h"
#include "platform/window_present.h"
#include "scores/score_panel.h"
#include "engine/services.h"
#include "render/editor_screen.h"
#include "platform/sheet_layout.h"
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
        const PictureFit& fit = owner_->fit_;
        const QRect target = fit.Target();
        for (const QRect& area : event->region()) {
            // Around the picture, black.
            for (const QRect& border : QRegion(area).subtracted(image.isNull() ? QRegion() : QRegion(target)))
                painter.fillRect(border, Qt::black);
            const QRect shown = area & target;
            if (image.isNull() || shown.isEmpty())
                continue;
            if (fit.multiple == 1) {
                painter.drawImage(shown, image, shown.translated(-fit.corner));
            } else if (fit.multiple > 1) {
                // Whole multiples: each picture pixel a square of client pixels, sharp.
                const QRect source =
                    QRect(fit.ToPicture(shown.topLeft()), fit.ToPicture(shown.bottomRight()));
                painter.drawImage(fit.ToClient(source), image, source);
            } else {
                painter.save();
                painter.setClipRect(shown);
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(target, image);
                painter.restore();
            }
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

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        owner_->FitPictureToClient();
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

// The Latin key at the place of a letter of the Russian layout: keys count by where they are, so that
// the letter keys work whichever of the two layouts is on.
int KeyPlace(int key, const QString& text)
{
    static const QString russian = QStringLiteral("йцукенгшщзхъфывапролджэячсмитьбюё");
    static const QString latin = QStringLiteral("qwertyuiop[]asdfghjkl;'zxcvbnm,.`");
    QChar letter;
    if (key >= 0x0400 && key <= 0x04ff)
        letter = QChar(key);
    else if (text.size() == 1 && text.at(0).unicode() >= 0x0400 && text.at(0).unicode() <= 0x04ff)
        letter = text.at(0);
    else
        return key;
    const qsizetype at = russian.indexOf(letter.toLower());
    if (at < 0)
        return key;
    const QChar place = latin.at(at);
    return place.isLetter() ? place.toUpper().unicode() : place.unicode();
}

// A key event of the arrows that turn the gun in a play.
bool IsGunTurnKey(const QEvent& event)
{
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease &&
        event.type() != QEvent::ShortcutOverride)
        return false;
    const int key = static_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Left || key == Qt::Key_Right;
}

}  // namespace

TForm1::TForm1(Orvanta& app, QWidget* parent)
    : QMainWindow(parent), app_(app), flow_(*this, commands_, FlowUses(app)),
      commands_(this, menuBar(), *this, CommandUses(app))
{
    setWindowTitle(AppTitle);
    setFont(FormFont());

    canvas_ = new FrameCanvas(this);
    setCentralWidget(canvas_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    MainMenu1 = menuBar();
    Form2 = commands_.Palette();
    leaveItem_ = commands_.MenuItem(QStringLiteral("N24"));
    leaveItem_->installEventFilter(this);

    Panel1 = new ScorePanel(app_.highScores, canvas_);
    Panel1->HideScorePanel();

    Timer1.setInterval(19);
    Timer2.setInterval(20);
    connect(&Timer1, &QTimer::timeout, this, &TForm1::GameLoopTick);
    connect(&Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    // In a play the cursor's timer watches the cursor alone: the keys that turn the gun and fire give
    // it nothing to see.
    pace2_.SetWakeFilter([this](const QEvent& event) {
        const bool key = event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease ||
            event.type() == QEvent::ShortcutOverride;
        return !key || !PlayInFront();
    });
    // A turn of the gun by a key draws itself, and neither its press nor its release gives a resting
    // game loop anything to do: only the ticks of its next shot or of a key that does something else.
    loopRest_.SetWakeFilter([this](const QEvent& event) { return !PlayInFront() || !IsGunTurnKey(event); });

    move(0, 0);
    SizeWindow();

    // FormCreate
    const QRect outer = frameGeometry();
    cursorCentreX_ = outer.width() / 2;
    if (app_.desktop.CanWarp())
        app_.desktop.SetCursorPos(QPoint(outer.width() / 2, outer.height() / 2));
    aim_ = PointerAim(app_.desktop.CanWarp());
    flow_.ShowMainMenu();
    flow_.StartScreen();
    app_.highScores.LoadScores();

    Timer1.start();
    Timer2.start();
}

TForm1::~TForm1() = default;

void TForm1::SetModalWindows(QDialog* about, QDialog* rules, QDialog* scores)
{
    about_ = about;
    rules_ = rules;
    scores_ = scores;
}

bool TForm1::IsActive() const { return isActiveWindow(); }

QSize TForm1::ClientSize() const { return canvas_->size(); }

QPoint TForm1::PictureCorner() const { return fit_.corner; }

void TForm1::FitPictureToClient()
{
    const PictureFit fit = FitPicture(QSize(PictureWidth, PictureHeight), ClientSize());
    if (fit.Target() == fit_.Target())
        return;
    fit_ = fit;
    canvas_->update();
}

QMargins TForm1::FrameMargins() const
{
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void TForm1::SizeWindow()
{
    const bool frameless = app_.shell.FullScreen && !flow_.Flags().EditorMode;
    const Qt::WindowFlags flags = frameless ? Qt::Window | Qt::FramelessWindowHint
                                            : Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (windowFlags() != flags) {
        const bool wasVisible = isVisible();
        setWindowFlags(flags);
        if (wasVisible)
            show();
    }
    if (frameless) {
        // The window system's own full screen, on the screen the window is on: panels go behind it.
        const QRect screen = app_.desktop.ScreenArea(this);
        canvas_->setFixedSize(screen.size());
        move(screen.topLeft());
        if (!windowState().testFlag(Qt::WindowFullScreen))
            setWindowState(windowState() | Qt::WindowFullScreen);
    } else {
        if (windowState().testFlag(Qt::WindowFullScreen))
            setWindowState(windowState() & ~Qt::WindowFullScreen);
        // A screen too low for the window: the picture shrinks so that the title bar and the menu bar
        // stay on it.
        const QRect area = app_.desktop.AvailableArea(this);
        const QMargins frame = FrameMargins();
        fittedMargins_ = frame;
        const QSize room(area.width() - frame.left() - frame.right(),
                         area.height() - frame.top() - frame.bottom());
        // The menu bar takes what it needs at the width it gets, which it knows once laid out.
        int bar = MainMenu1 && MainMenu1->isVisibleTo(this) ? MainMenu1->sizeHint().height() : 0;
        for (int pass = 0; pass < 2; ++pass) {
            canvas_->setFixedSize(ShrunkClient(QSize(PictureWidth, PictureHeight), room - QSize(0, bar)));
            adjustSize();
            if (height() - canvas_->height() <= bar)
                break;
            bar = height() - canvas_->height();
        }
    }
    adjustSize();
    FitPictureToClient();
}

void TForm1::KeepOnScreen()
{
    const QRect area = app_.desktop.AvailableArea(this);
    const QRect outer = frameGeometry();
    // The window's bottom on the work area's, but never its title bar above the work area.
    if (area.bottom() < outer.bottom() || outer.top() < area.top())
        move(outer.left(), std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height())));
}

void TForm1::RunGameLoop(bool run)
{
    loopRest_.Wake();
    if (run)
        Timer1.start();
    else
        Timer1.stop();
}

void TForm1::SetCaption(const QString& caption) { setWindowTitle(caption); }

void TForm1::ShowNewScreen()
{
    if (!app_.shell.FullScreen || flow_.Flags().EditorMode)
        KeepOnScreen();
    frame_.FillRect(0, 0, frame_.Width(), frame_.Height(), Black);
    canvas_->update();
    ComposeFrame(true);
}

void TForm1::ComposeFrame(bool full)
{
    // The frame is the picture alone; the window shows it at its place and size (FrameCanvas).
    if (frame_.Width() != PictureWidth || frame_.Height() != PictureHeight) {
        frame_.SetSize(PictureWidth, PictureHeight);
        frame_.FillRect(0, 0, PictureWidth, PictureHeight, Black);
        canvas_->update();
    }
    // The screens write only what differs from what the window shows, and
    // only that is repainted.
    const QPoint corner(0, 0);
    Damage changed;
    switch (flow_.ScreenInFront()) {
    case Screen::StartText:
        frame_.FillRect(0, 0, frame_.Width(), frame_.Height(), Black);
        frame_.TextOut(0, 0, tr("Инициализация..."), Bitmap::Font{QString(), 12, White});
        Present(QRect(0, 0, PictureWidth, PictureHeight));
        PaintPresented();
        return;
    case Screen::Menu:
        app_.menu.DrawMenuScreen(frame_, corner.x(), corner.y(), flow_.HoverItem(), mouseHeld_, &changed);
        break;
    case Screen::Editor:
        app_.editorScreen.DrawEditor(app_.editor, app_.graphics, frame_, corner.x(), corner.y(), full,
                                     &changed);
        break;
    case Screen::Play:
        app_.playScreen.DrawGame(frame_, corner.x(), corner.y(), full, &changed);
        break;
    }
    for (const QRect& area : changed.Rects())
        Present(area);
    PaintPresented();
    // The menu's own picture is composed anew when a menu comes back; meanwhile its room is free.
    if (flow_.ScreenInFront() != Screen::Menu && !app_.menu.MenuBitmap.IsEmpty())
        app_.menu.MenuBitmap.Clear();
}

void TForm1::Present(QRect area)
{
    area &= QRect(0, 0, frame_.Width(), frame_.Height());
    if (!area.isEmpty()) {
        unpainted_ += fit_.ToClient(area);
        presented_ = true;
    }
}

void TForm1::PaintPresented()
{
    if (unpainted_.isEmpty())
        return;
    if (!PresentInBackingStore(*canvas_, std::as_const(frame_).Image(), fit_.corner, fit_.multiple,
                               unpainted_))
        canvas_->repaint(unpainted_);
    unpainted_ = QRegion();
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The pictures are built at the first show or the first activation, whichever comes first: a
    // desktop may give a new window no focus at all (no window manager, a compositor without a seat,
    // a desktop that keeps the focus from new windows).
    if (flow_.Flags().Starting && !startupQueued_) {
        startupQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            if (flow_.Flags().Starting)
                FormActivate();
        });
    }
}

void TForm1::FormActivate()
{
    if (buildingGraphics_)
        return;
    ComposeFrame(true);
    if (!flow_.Flags().Starting)
        return;
    // Closing our own error message re-activates the window; that is not a
    // reason to try again at once and show the same message in a loop.
    if (skipNextRetry_) {
        skipNextRetry_ = false;
        return;
    }
    buildingGraphics_ = true;
    const BuildResult result = BuildGraphics(app_.graphics, app_.prompts, app_.data);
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
        app_.play.GameStep();
        if (app_.shell.AutoFireTicks + 1 == AutoFireInterval)
            app_.play.Fire();
        app_.shell.AutoFireTicks = (app_.shell.AutoFireTicks + 1) % AutoFireInterval;
    } else {
        Timer1.stop();
        if (app_.play.State().GameFinished && !flow_.Flags().EditorMode)
            flow_.EndOfPlay();
        // The cursor timer watches the new screen at its own pace from here.
        pace2_.Wake();
    }
    ComposeFrame(false);
}

void TForm1::GameLoopTick()
{
    // A resting loop's timer comes for the tick that does something again.
    if (loopRest_.Resting())
        loopRest_.Wake();
    presented_ = false;
    Timer1Timer();
    const GameDriveState& game = app_.play.State();
    const bool quiet = Timer1.isActive() && PlayInFront() && !presented_ && !game.Shot.Present &&
        game.FallingBalls.empty() && !game.GameFinished;
    loopRest_.Ticked(quiet, AutoFireInterval - 1 - app_.shell.AutoFireTicks);
}

void TForm1::SkipQuietTicks(int ticks)
{
    app_.shell.AutoFireTicks = std::min(app_.shell.AutoFireTicks + ticks, AutoFireInterval - 1);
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
    presented_ = false;
    const Screen screenBefore = ScreenInFront();
    // The frame's edges come from the window system a while after the window is shown.
    if ((!app_.shell.FullScreen || flow_.Flags().EditorMode) && isVisible() &&
        FrameMargins() != fittedMargins_) {
        SizeWindow();
        KeepOnScreen();
    }
    std::optional<QPoint> pointer = app_.desktop.PointerOver(*canvas_);
    std::optional<QPoint> seen = pointer;
    if (PlayInFront() && IsActive()) {
        const QRect outer = frameGeometry();
        // The hold point, the middle of the window's outer frame, in client coordinates: the window's
        // own measures only, whatever the window system says of its place.
        const QPoint canvasInFrame =
            canvas_->mapTo(this, QPoint(0, 0)) + QPoint(FrameMargins().left(), FrameMargins().top());
        const QPoint hold = QPoint(cursorCentreX_, outer.height() / 2) - canvasInFrame;
        // A held pointer that got away between two polls is found where the window system has it.
        if (!pointer && aim_.Holding())
            pointer = canvas_->mapFromGlobal(app_.desktop.CursorPos());
        const int turn = aim_.Poll(pointer, hold, fit_.Target());
        if (turn > 0)
            app_.play.RotateGun(false, turn);
        else if (turn < 0)
            app_.play.RotateGun(true, -turn);
        if (aim_.WantsHold())
            aim_.Held(app_.desktop.SetCursorPos(canvas_->mapToGlobal(hold)));
        seen = aim_.Seen();
        if (canvas_->cursor().shape() != Qt::BlankCursor)
            canvas_->setCursor(Qt::BlankCursor);
    } else {
        aim_.Release();
        if (canvas_->cursor().shape() != Qt::ArrowCursor)
            canvas_->setCursor(Qt::ArrowCursor);
        // The pointer's place in the picture, from where the window's own events put it.
        const std::optional<QPoint> point =
            pointer ? std::optional<QPoint>(fit_.ToPicture(*pointer)) : std::nullopt;
        switch (ScreenInFront()) {
        case Screen::Menu:
            // The mouse takes the highlight back from the keys only when it moves.
            if (!keyHighlight_ || pointer != hoverPointer_) {
                keyHighlight_ = false;
                flow_.HighlightItem(point ? app_.menu.MenuItemAt(point->x(), point->y()) : -1);
            }
            ComposeFrame(true);
            break;
        case Screen::Editor:
            if (point)
                app_.editor.EditorHover(point->x(), point->y());
            ComposeFrame(true);
            break;
        case Screen::StartText:
        case Screen::Play:
            break;
        }
    }
    const bool changed = pointer != hoverPointer_ || presented_ || screenBefore != pacedScreen_ ||
        ScreenInFront() != screenBefore;
    pacedScreen_ = ScreenInFront();
    // In a play the cursor's timer has nothing to watch but the cursor, whose every move is input that
    // wakes it; the menus and the editor also show a picture file changed on the disk.
    pace2_.SetRestInterval(PlayInFront() ? PlayRestInterval : RestInterval);
    pace2_.Ticked(changed);
    hoverPointer_ = seen;
    cursorCentreX_ = frameGeometry().width() / 2;
}

const std::vector<TForm1::KeyBinding>& TForm1::KeyTable()
{
    using Step = ScreenFlow::MenuStep;
    // In a play the gun turns and fires; Shift turns it finely, for the shots that need an exact angle.
    // In a menu the keys move the highlight and run its element; Down, Up and Tab start from the ends of
    // the menu, not from where the mouse happens to point (the window itself puts the cursor over a
    // middle element at start). The rest act on any screen, after the screen's own.
    static const std::vector<KeyBinding> table = {
        {VkLeft, KeyScope::Play,
         [](TForm1& form, bool shift) { form.app_.play.RotateGun(true, shift ? 1 : 5); }},
        {VkRight, KeyScope::Play,
         [](TForm1& form, bool shift) { form.app_.play.RotateGun(false, shift ? 1 : 5); }},
        {VkUp, KeyScope::Play,
         [](TForm1& form, bool) {
             form.app_.shell.AutoFireTicks = 0;
             form.app_.play.Fire();
         }},
        {VkDown, KeyScope::Menu, [](TForm1& form, bool) { form.MoveHighlightByKey(Step::Next, true); }},
        {VkUp, KeyScope::Menu, [](TForm1& form, bool) { form.MoveHighlightByKey(Step::Previous, true); }},
        {VkTab, KeyScope::Menu,
         [](TForm1& form, bool shift) {
             form.MoveHighlightByKey(shift ? Step::Previous : Step::Next, true);
         }},
        {VkHome, KeyScope::Menu, [](TForm1& form, bool) { form.MoveHighlightByKey(Step::First, false); }},
        {VkEnd, KeyScope::Menu, [](TForm1& form, bool) { form.MoveHighlightByKey(Step::Last, false); }},
        // As a release of the mouse on the highlighted element.
        {VkReturn, KeyScope::Menu, [](TForm1& form, bool) { form.RunHighlightedByKey(); }},
        {VkSpace, KeyScope::Menu, [](TForm1& form, bool) { form.RunHighlightedByKey(); }},
        {VkEscape, KeyScope::Any,
         [](TForm1& form, bool) {
             if (form.app_.play.State().Paused)
                 form.close();
             else
                 form.flow_.TogglePause();
         }},
        {VkPause, KeyScope::Any, [](TForm1& form, bool) { form.flow_.TogglePause(); }},
        {VkP, KeyScope::Any, [](TForm1& form, bool) { form.flow_.TogglePause(); }},
        {VkM, KeyScope::Any,
         [](TForm1& form, bool) {
             if (form.sound_)
                 form.sound_->Toggle();
         }},
    };
    return table;
}

void TForm1::RunKey(KeyScope scope, int key, bool shift)
{
    for (const KeyBinding& binding : KeyTable())
        if (binding.key == key && binding.scope == scope)
            binding.run(*this, shift);
}

void TForm1::FormKeyDown(int key, bool shift)
{
    const Screen screenBefore = ScreenInFront();
    const MenuKind menuBefore = flow_.MenuInFront();
    const int fillsBefore = flow_.MenuFills();
    if (PlayInFront()) {
        RunKey(KeyScope::Play, key, shift);
        ComposeFrame(false);
    } else if (screenBefore == Screen::Menu) {
        RunKey(KeyScope::Menu, key, shift);
    }
    RunKey(KeyScope::Any, key, shift);
    // A menu that a key brought in front starts on its first element, so that the keys go on from there.
    if (ScreenInFront() == Screen::Menu &&
        (screenBefore != Screen::Menu || flow_.MenuInFront() != menuBefore ||
         flow_.MenuFills() != fillsBefore))
        HighlightFirstByKey();
}

void TForm1::HighlightFirstByKey()
{
    flow_.HighlightItem(0);
    keyHighlight_ = true;
    ComposeFrame(true);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // F10 leaves the editor by a key, so the main menu it brings starts on its first element; the
    // same item chosen with the mouse leaves the menu as a click does.
    if (event->type() == QEvent::Shortcut && watched == leaveItem_ &&
        !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        leaveItem_->trigger();
        if (ScreenInFront() == Screen::Menu)
            HighlightFirstByKey();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::MoveHighlightByKey(ScreenFlow::MenuStep step, bool fromEnds)
{
    if (fromEnds && !keyHighlight_)
        flow_.HighlightItem(-1);
    flow_.MoveHighlight(step);
    keyHighlight_ = true;
    ComposeFrame(true);
}

void TForm1::RunHighlightedByKey()
{
    flow_.RunMenuElement(flow_.HoverItem());
    ComposeFrame(true);
}

void TForm1::FormMouseDown(Button button, int x, int y)
{
    mouseHeld_ = true;
    if (PlayInFront()) {
        app_.shell.AutoFireTicks = 0;
        app_.play.Fire();
        ComposeFrame(false);
        return;
    }
    const QPoint point = fit_.ToPicture(QPoint(x, y));
    // A press takes the highlight back from the keys: it is the element under the cursor that runs.
    if (ScreenInFront() == Screen::Menu && keyHighlight_) {
        keyHighlight_ = false;
        flow_.HighlightItem(app_.menu.MenuItemAt(point.x(), point.y()));
    }
    // The editor never runs full screen, but its picture may be shrunk to a low screen.
    if (ScreenInFront() == Screen::Editor) {
        app_.editor.EditorMouseDown(point.x(), point.y(), button == Button::Left);
        commands_.StepDone();  // a line ends at a press
    }
    ComposeFrame(true);
}

void TForm1::FormMouseUp(Button, int x, int y)
{
    // Only the release of a press on this window counts: one whose press began in another window
    // runs no menu element and reaches no tool.
    if (!mouseHeld_)
        return;
    mouseHeld_ = false;
    // A release that runs a menu element never reaches the editor, also when the element enters it.
    switch (ScreenInFront()) {
    case Screen::Menu:
        flow_.RunMenuElement(flow_.HoverItem());
        break;
    case Screen::Editor: {
        const QPoint point = fit_.ToPicture(QPoint(x, y));
        app_.editor.EditorMouseUp(point.x(), point.y());
        commands_.StepDone();
        break;
    }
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
    if (dialog) {
        PlaceOver(app_.desktop, *dialog, *this);
        dialog->exec();
    }
}

QRect TForm1::OuterGeometry() const { return frameGeometry(); }
bool TForm1::RestartScreen() { return flow_.StartScreen(); }
void TForm1::LeaveEditor() { flow_.LeaveEditor(); }
void TForm1::StartTestPlay() { flow_.StartTestPlay(); }

QAction* TForm1::MenuItem(const QString& name) const { return commands_.MenuItem(name); }

void TForm1::N24Click() { flow_.LeaveEditor(); }
void TForm1::N29Click() { commands_.NewField(); }
void TForm1::N7Click() { commands_.OpenMap(); }
void TForm1::N8Click() { commands_.SaveMap(); }
void TForm1::N30Click() { commands_.Quit(); }
void TForm1::UndoClick() { commands_.Undo(); }
void TForm1::RedoClick() { commands_.Redo(); }
void TForm1::nLineClick() { commands_.SelectTool(PaintTool::Line); }
void TForm1::nCircleClick() { commands_.SelectTool(PaintTool::Circle); }
void TForm1::nFillCircleClick() { commands_.SelectTool(PaintTool::FilledCircle); }
void TForm1::nFillClick() { commands_.SelectTool(PaintTool::Fill); }
void TForm1::nBrushClick() { commands_.SelectTool(PaintTool::Brush); }
void TForm1::nBlueClick() { commands_.SelectColor(BallHue::Blue); }
void TForm1::nCaynClick() { commands_.SelectColor(BallHue::Turquoise); }
void TForm1::nGreenClick() { commands_.SelectColor(BallHue::Green); }
void TForm1::nYellowClick() { commands_.SelectColor(BallHue::Yellow); }
void TForm1::nRedClick() { commands_.SelectColor(BallHue::Red); }
void TForm1::nMagentaClick() { commands_.SelectColor(BallHue::Lilac); }
void TForm1::nRandomClick() { commands_.SelectColor(BallHue::Random); }

bool TForm1::event(QEvent* event)
{
    // A modal window takes the mouse: the release of a press held on the field goes to it, or
    // nowhere, so the press ends here and neither the cursor poll nor a late release paints for it.
    if (event->type() == QEvent::WindowBlocked) {
        heldKeys_.Clear();
        mouseHeld_ = false;
        if (flow_.Flags().EditorMode)
            commands_.AbandonPress();
    }
    return QMainWindow::event(event);
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        heldKeys_.Clear();  // the keys held now were pressed elsewhere
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // FormClose: an unsaved map and then the list are saved first; the window stays whenever
    // something would be lost, unless the player chooses to leave without the new scores.
    if (!commands_.MayCloseWithMap() || app_.highScores.SaveScores() == SaveResult::NotSaved) {
        event->ignore();
        return;
    }
    Timer1.stop();
    Timer2.stop();
    app_.recovery.AtEnd();  // a normal end leaves no recovery copy
    // The palette goes with the window; left open it would keep the program running.
    commands_.ClosePalette();
    event->accept();
}

void TForm1::keyReleaseEvent(QKeyEvent* event)
{
    heldKeys_.Released(event->key(), event->timestamp());
    QMainWindow::keyReleaseEvent(event);
}

bool TForm1::focusNextPrevChild(bool next)
{
    // Tab moves through the graphical menus, not between the window's controls; only the score
    // panel's controls keep their Tab order.
    QWidget* focus = QApplication::focusWidget();
    if (focus && Panel1->isAncestorOf(focus))
        return QMainWindow::focusNextPrevChild(next);
    return false;
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // A held key repeats wherever the focus is: the repeats of the Enter or Esc that closed a message box
    // or the score panel are not this window's keys.
    if (!heldKeys_.Pressed(event->key(), event->isAutoRepeat(), event->timestamp()))
        return;
    // Typing a name in the score panel is not game input.
    QWidget* focus = QApplication::focusWidget();
    if (focus && Panel1->isAncestorOf(focus)) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    const int place = KeyPlace(event->key(), event->text());
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // The editor's keys by their place, when the layout did not give their letter: the tools, the
    // colours, and Ctrl+Z and Ctrl+Y on a Russian layout alone.
    if (commands_.ChoiceKey(place, modifiers))
        return;
    bool shift = modifiers.testFlag(Qt::ShiftModifier);
    int key = 0;
    switch (place) {
    case Qt::Key_Left:
        key = VkLeft;
        break;
    case Qt::Key_Right:
        key = VkRight;
        break;
    case Qt::Key_Up:
        key = VkUp;
        break;
    case Qt::Key_Down:
        key = VkDown;
        break;
    case Qt::Key_Tab:
        key = VkTab;
        break;
    case Qt::Key_Backtab:
        key = VkTab;
        shift = true;
        break;
    case Qt::Key_Home:
        key = VkHome;
        break;
    case Qt::Key_End:
        key = VkEnd;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = VkReturn;
        break;
    case Qt::Key_Space:
        key = VkSpace;
        break;
    case Qt::Key_Escape:
        key = VkEscape;
        break;
    case Qt::Key_Pause:
        key = VkPause;
        break;
    case Qt::Key_M:
        key = VkM;
        break;
    case Qt::Key_P:
        key = VkP;
        break;
    default:
        break;
    }
    FormKeyDown(key, shift);
}
