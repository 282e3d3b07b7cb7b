// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QPoint>
#include <QRect>

#include "render/play_graphics_state.h"
#include "engine/ball.h"
#include "engine/play_view.h"

// The gun frame shown for a gun angle: the slot whose angle 5k lies nearest.
int GunSlot(double gunAngle);

// The corners of the aiming guide: the launch point, then one point per wall hit, the last
// at or beyond the ceiling line (or on it, for a guide straight up).
std::vector<QPoint> AimGuidePath(double gunAngle, int ceilingShift);

class Play;

// The play screen: draws a play into the play graphics. The rules reach it as their PlayView.
class ScreenPlayView : public PlayView {
public:
    ScreenPlayView(PlayGraphicsState& graphics, Play& play);
    ScreenPlayView(const ScreenPlayView&) = delete;
    ScreenPlayView& operator=(const ScreenPlayView&) = delete;

    // Runs one falling-ball step and copies the play buffer to target at (x, y);
    // full rebuilds the picture first. changed gets the parts of target it wrote.
    void DrawGame(Bitmap& target, int x, int y, bool full, Damage* changed = nullptr);
    void DrawBallAt(int x, int y, int color);
    void DrawAimGuide();

    void RedrawPlayScreen() override;
    void RestorePlayBuffer() override;
    void EraseBall(double x, double y) override;
    void DrawShot(const tBall& ball) override;
    void DrawGunBalls() override;
    void DrawGun() override;
    void RestoreGunSquare() override;
    void KeepFieldInBackground() override;

private:
    Bitmap& Sheet();
    Bitmap& Buffer();
    Bitmap& Static();
    void DrawBackground();
    void DrawPusher();
    void DrawWalls();
    void DrawStatus();
    void DrawFieldBalls(Bitmap& target);
    void DrawEmptyCounter(int x, int y);
    void DrawColorCounters();
    // The ball and count of one colour.
    void DrawCounter(int color);
    // Whether the gun and its balls stand in the buffer as the last shot step drew them, so that
    // drawing them again would change nothing.
    bool GunStands();
    bool ShotOverGun() const;
    // Whether area of the buffer is as kept, a copy of it the same size.
    bool AreaAsKept(const Bitmap& kept, QRect area);
    void KeepArea(Bitmap& kept, QRect area);

    PlayGraphicsState& graphics_;
    Play& play_;
    // The gun's slot last drawn, unpacked from the strip: silhouette above, picture below.
    Bitmap gunFrames_;
    int gunFramesSlot_ = -1;
    std::uint64_t gunFramesStrip_ = 0;
    // The gun's zone as a shot step last drew it, with what it was drawn from.
    struct GunDrawn {
        int slot = -1;
        std::uint64_t strip = 0;
        std::uint64_t sheet = 0;
        int loaded = -1;
        int next = -1;
        Bitmap drawn;
    } gunDrawn_;
    // Each counter's zone before and after it was last drawn, and the count drawn.
    struct CounterDrawn {
        int count = -1;
        std::uint64_t sheet = 0;
        Bitmap under;
        Bitmap drawn;
    };
    std::array<CounterDrawn, ColorKinds> counters_;
};
