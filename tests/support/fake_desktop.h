// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QWidget>

#include "platform/desktop.h"

// A screen and a mouse pointer that tests move by hand. The pointer is seen over a window while it is
// in the window's client area; a window system that ignores moves of the pointer is a switch away.
class FakeDesktop : public Desktop {
public:
    QRect ScreenArea(const QWidget*) override { return QRect(QPoint(0, 0), screen); }
    QRect AvailableArea(const QWidget*) override
    {
        return QRect(0, workAreaTop, screen.width(), workAreaHeight - workAreaTop);
    }
    QPoint CursorPos() override { return cursor; }
    bool SetCursorPos(QPoint pos) override
    {
        ++cursorMoves;
        if (!canWarp || !warpsTakeEffect)
            return false;
        cursor = pos;
        return true;
    }
    std::optional<QPoint> PointerOver(const QWidget& widget) override
    {
        if (!widget.window()->geometry().contains(cursor))
            return std::nullopt;
        return widget.mapFromGlobal(cursor);
    }
    bool CanWarp() override { return canWarp; }

    QSize screen{1024, 768};
    int workAreaTop = 0;
    int workAreaHeight = 768;  // the bottom of the work area
    QPoint cursor{0, 0};
    int cursorMoves = 0;
    bool canWarp = true;
    bool warpsTakeEffect = true;
};
