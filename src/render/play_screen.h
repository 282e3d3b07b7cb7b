#pragma once

#include <cstdint>

#include "bitmap.h"
#include "play_view.h"

// The four bitmaps of the play screen.
struct PlayGraphicsState {
    Bitmap PlayBuffer;   // 330 x 630, what goes to the window
    Bitmap SpriteSheet;  // "new.bmp"
    Bitmap GunStrip;     // 3465 x 198, "gun.bmp"
    Bitmap StaticLayer;  // 362 x 630; columns 330..361 are scratch
};

extern PlayGraphicsState Graphics;

void ResetGraphics();

enum class BuildResult {
    Done,          // pictures loaded, gun frames read or built
    SheetMissing,  // "new.bmp" is missing: reported, the program goes on without pictures
    Failed,        // a picture could not be read or "gun.bmp" not written: reported, try again later
};

// Loads "new.bmp" and "gun.bmp" from the current folder, building and writing
// the gun frames when "gun.bmp" is missing. Failures are shown in a message box.
BuildResult BuildGraphics();

// Makes dest a copy of src with the region (x0, y0)..(x0 + w, y0 + h), corners
// inclusive, turned counter-clockwise on screen by angle degrees about its centre.
void RotateRegion(Bitmap& dest, const Bitmap& src, int x0, int y0, int w, int h, double angle,
                  std::uint32_t fill);

// Runs one falling-ball step and copies the play buffer to target at (x, y);
// full rebuilds the picture first.
void DrawGame(Bitmap& target, int x, int y, bool full);

void RedrawPlayScreen();
void RestorePlayBuffer();
void DrawBallAt(int x, int y, int color);
void EraseBall(double x, double y);
void DrawShot(const tBall& ball);
void DrawGunBalls();
void DrawGun();
void DrawAimGuide();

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
