// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include "engine/ball.h"

// What the rules need from the play screen. The shell plugs in the real
// drawing; tests and benchmarks use NullPlayView or a recording fake.
class PlayView {
public:
    virtual ~PlayView() = default;

    virtual void RedrawPlayScreen() = 0;
    virtual void RestorePlayBuffer() = 0;
    virtual void EraseBall(double x, double y) = 0;
    virtual void DrawShot(const tBall& ball) = 0;
    virtual void DrawGunBalls() = 0;
    virtual void DrawGun() = 0;
    // Copies the 99 x 99 gun square back from the static layer.
    virtual void RestoreGunSquare() = 0;
    // Copies the field part of the play buffer (top 330 x 464) into the static
    // layer, so that resting balls become background for later erasing.
    virtual void KeepFieldInBackground() = 0;
};

class NullPlayView : public PlayView {
public:
    void RedrawPlayScreen() override {}
    void RestorePlayBuffer() override {}
    void EraseBall(double, double) override {}
    void DrawShot(const tBall&) override {}
    void DrawGunBalls() override {}
    void DrawGun() override {}
    void RestoreGunSquare() override {}
    void KeepFieldInBackground() override {}
};
