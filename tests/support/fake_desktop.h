// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include "platform/desktop.h"

// A screen and a mouse cursor that tests move by hand.
class FakeDesktop : public Desktop {
public:
    FakeDesktop() { SetDesktop(this); }
    ~FakeDesktop() override { SetDesktop(nullptr); }

    QSize ScreenSize() override { return screen; }
    int WorkAreaHeight() override { return workAreaHeight; }
    QPoint CursorPos() override { return cursor; }
    void SetCursorPos(QPoint pos) override
    {
        cursor = pos;
        ++cursorMoves;
    }

    QSize screen{1024, 768};
    int workAreaHeight = 768;
    QPoint cursor{0, 0};
    int cursorMoves = 0;
};
