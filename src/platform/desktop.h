// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <optional>

#include <QObject>
#include <QPoint>
#include <QSize>

// The screen and the mouse cursor, behind an interface that tests can replace.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual QSize ScreenSize() = 0;
    // Height of the screen less its panels.
    virtual int WorkAreaHeight() = 0;
    virtual QPoint CursorPos() = 0;
    virtual void SetCursorPos(QPoint pos) = 0;
};

// Asking the window system where the cursor is costs a round trip; the game
// asks fifty times a second. While the cursor is over one of our windows its
// position is known from the mouse events, and only elsewhere is it asked for.
class QtDesktop : public QObject, public Desktop {
public:
    QSize ScreenSize() override;
    int WorkAreaHeight() override;
    QPoint CursorPos() override;
    void SetCursorPos(QPoint pos) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool watching_ = false;
    std::optional<QPoint> known_;
};

Desktop& TheDesktop();
void SetDesktop(Desktop* desktop);
