#include "play_screen.h"

PlayGraphicsState Graphics;
void ResetGraphics() { Graphics = PlayGraphicsState{}; }
BuildResult BuildGraphics() { return BuildResult::Done; }
void RotateRegion(Bitmap&, const Bitmap&, int, int, int, int, double, std::uint32_t) {}
void DrawGame(Bitmap&, int, int, bool) {}
void RedrawPlayScreen() {}
void RestorePlayBuffer() {}
void DrawBallAt(int, int, int) {}
void EraseBall(double, double) {}
void DrawShot(const tBall&) {}
void DrawGunBalls() {}
void DrawGun() {}
void DrawAimGuide() {}
void ScreenPlayView::RedrawPlayScreen() {}
void ScreenPlayView::RestorePlayBuffer() {}
void ScreenPlayView::EraseBall(double, double) {}
void ScreenPlayView::DrawShot(const tBall&) {}
void ScreenPlayView::DrawGunBalls() {}
void ScreenPlayView::DrawGun() {}
void ScreenPlayView::RestoreGunSquare() {}
void ScreenPlayView::KeepFieldInBackground() {}
