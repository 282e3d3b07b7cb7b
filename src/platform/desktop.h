// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <optional>

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QWidget;

// The screen and the mouse pointer, behind an interface that tests can replace.
class Desktop {
public:
    virtual ~Desktop() = default;
    // The whole screen that window is on (the primary screen for none), and that screen less its panels.
    virtual QRect ScreenArea(const QWidget* window) = 0;
    virtual QRect AvailableArea(const QWidget* window) = 0;
    // The pointer on the screen, as the window system believes it.
    virtual QPoint CursorPos() = 0;
    // Puts the pointer at pos on the screen; false when it is not there afterwards (the window system
    // refused or ignored the move).
    virtual bool SetCursorPos(QPoint pos) = 0;
    // Where the pointer is over widget, in widget's coordinates, as the mouse events of widget's window
    // carry it; none while the pointer is over no part of that window.
    virtual std::optional<QPoint> PointerOver(const QWidget& widget) = 0;
    // Whether a program may move the pointer here at all.
    virtual bool CanWarp() = 0;
};

// Asking the window system where the cursor is costs a round trip; the game asks fifty times a second.
// While the pointer is over one of our windows its position is known from the mouse events, and only
// elsewhere is it asked for. A compositor may place a window where the program cannot see it (XWayland),
// so positions over a window are kept as the window's own events give them, never worked out from
// the screen position and the window's believed geometry.
class QtDesktop : public QObject, public Desktop {
public:
    QRect ScreenArea(const QWidget* window) override;
    QRect AvailableArea(const QWidget* window) override;
    QPoint CursorPos() override;
    bool SetCursorPos(QPoint pos) override;
    std::optional<QPoint> PointerOver(const QWidget& widget) override;
    bool CanWarp() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch();

    bool watching_ = false;
    std::optional<QPoint> known_;
    QPointer<QWidget> pointerWindow_;  // the window the pointer is over, when one of ours
    QPoint pointerAt_;                 // and where, in that window's coordinates
    std::optional<bool> canWarp_;
};
