// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <vector>

#include <QPoint>

#include "render/graphics.h"
#include "engine/play_view.h"

// Runs one falling-ball step and copies the play buffer to target at (x, y);
// full rebuilds the picture first. changed gets the parts of target it wrote.
void DrawGame(Bitmap& target, int x, int y, bool full, Damage* changed = nullptr);

void RedrawPlayScreen();
void RestorePlayBuffer();
void DrawBallAt(int x, int y, int color);
void EraseBall(double x, double y);
void DrawShot(const tBall& ball);
void DrawGunBalls();
void DrawGun();
void DrawAimGuide();

// The gun frame shown for a gun angle: the slot whose angle 5k lies nearest.
int GunSlot(double gunAngle);

// The corners of the aiming guide: the launch point, then one point per wall hit, the last
// at or beyond the ceiling line (or on it, for a guide straight up).
std::vector<QPoint> AimGuidePath(double gunAngle, int ceilingShift);

// The play screen as the rules see it.
class ScreenPlayView : public PlayView {
public:
    void RedrawPlayScreen() override;
    void RestorePlayBuffer() override;
    void EraseBall(double x, double y) override;
    void DrawShot(const tBall& ball) override;
    void DrawGunBalls() override;
    void DrawGun() override;
    void RestoreGunSquare() override;
    void KeepFieldInBackground() override;
};
