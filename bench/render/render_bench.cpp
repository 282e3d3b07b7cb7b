// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// Speed of the play screen's drawing and of building the gun frames, on a synthetic
// sprite sheet so that no picture file is needed.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <utility>

#include "engine/play.h"
#include "render/play_graphics_state.h"
#include "render/screen_play_view.h"
#include "support/quiet_play_screen.h"

namespace {

Bitmap SyntheticSheet()
{
    Bitmap sheet;
    sheet.SetSize(MinSheetWidth, MinSheetHeight);
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x)
            sheet.SetPixel(x, y, 0x204060u + static_cast<std::uint32_t>((x * 7 + y * 13) & 0xff));
    for (int c = 0; c < 7; ++c)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const bool in = (x - 15.5) * (x - 15.5) + (y - 15.5) * (y - 15.5) <= 240;
                sheet.SetPixel(32 * c + x, y, in ? 0x102030u + 0x200000u * c : 0);
                sheet.SetPixel(x, 32 + y, in ? 0xffffff : 0);
            }
    const int left = sheet.Width() - 99;
    for (int y = 0; y < 99; ++y)
        for (int x = 0; x < 99; ++x) {
            const bool gun =
                (x >= 44 && x <= 54 && y <= 49) || (x - 49) * (x - 49) + (y - 49) * (y - 49) < 400;
            sheet.SetPixel(left + x, 32 + y, gun ? 0x405060 + x : 0xffffff);
            sheet.SetPixel(left + x, 131 + y, gun ? 0xffffff : 0);
        }
    return sheet;
}

using PlayScreen = QuietPlayScreen;

// The pictures as BuildGraphics leaves them, and a play in progress: a random map of 67
// balls, the pusher lowered, a shot in flight.
void SetUpPlay(PlayScreen& s)
{
    PlayGraphicsState& Graphics = s.Graphics;
    GameDriveState& Game = s.Game;
    Graphics.SpriteSheet = SyntheticSheet();
    Graphics.PlayBuffer.SetSize(330, 630);
    Graphics.StaticLayer.SetSize(362, 630);
    Bitmap frames;
    frames.SetSize(GunStripWidth, GunStripHeight);
    BuildGunFrames(Graphics.SpriteSheet, frames);
    Graphics.GunStrip = PackedBitmap(frames, GunSlotSize);
    for (int column = 1; column <= 10; ++column)
        for (int row = 1; row <= 7; ++row)
            if (row % 2 || column < 10)
                Game.Field[column][row] = {.Present = true, .Color = (column * 7 + row * 3) % 6};
    Game.ColorCount = {12, 11, 12, 11, 12, 11};
    Game.Score = 1234;
    Game.Chances = 3;
    Game.CeilingShift = 3;
    Game.GunAngle = 65;
    Game.LoadedColor = 2;
    Game.NextColor = 4;
    Game.Shot = {.X = 150, .Y = 400, .DX = -0.42, .DY = -0.9, .Present = true, .Color = 1};
    s.screen.RedrawPlayScreen();
}

void BM_BuildGunFrames(benchmark::State& state)
{
    const Bitmap sheet = SyntheticSheet();
    Bitmap strip;
    strip.SetSize(GunStripWidth, GunStripHeight);
    for (auto _ : state) {
        BuildGunFrames(sheet, strip);
        benchmark::DoNotOptimize(strip.ScanLine(0));
    }
}
BENCHMARK(BM_BuildGunFrames)->Unit(benchmark::kMillisecond);

// One turn of the whole sheet, as the two-pass way of building a frame would do it.
void BM_RotateRegionWholeSheet(benchmark::State& state)
{
    const Bitmap sheet = SyntheticSheet();
    Bitmap turned;
    for (auto _ : state) {
        RotateRegion(turned, sheet, sheet.Width() - 99, 131, 98, 98, 35, Black);
        benchmark::DoNotOptimize(turned.ScanLine(0));
    }
}
BENCHMARK(BM_RotateRegionWholeSheet)->Unit(benchmark::kMicrosecond);

void BM_RedrawPlayScreen(benchmark::State& state)
{
    PlayScreen s;
    SetUpPlay(s);
    for (auto _ : state)
        s.screen.RedrawPlayScreen();
}
BENCHMARK(BM_RedrawPlayScreen)->Unit(benchmark::kMicrosecond);

// A game-loop tick with one flying ball: erase it, draw it one step on with the gun over it,
// run the falling-ball step and copy the picture to the window's frame.
void BM_GameTick(benchmark::State& state)
{
    PlayScreen s;
    SetUpPlay(s);
    Bitmap frame;
    frame.SetSize(330, 630);
    tBall& shot = s.Game.Shot;
    for (auto _ : state) {
        const double oldX = shot.X, oldY = shot.Y;
        shot.X += 11 * shot.DX;
        shot.Y += 11 * shot.DY;
        if (shot.Y < 300 || shot.X < 21) {
            shot.X = 150;
            shot.Y = 400;
        }
        s.screen.EraseBall(oldX, oldY);
        s.screen.DrawShot(shot);
        s.screen.DrawGame(frame, 0, 0, false);
        // Read only: a write access would mark the whole frame as changed, and the next tick would
        // compare all of it, which the window's frame never needs.
        benchmark::DoNotOptimize(std::as_const(frame).ScanLine(0));
    }
}
BENCHMARK(BM_GameTick)->Unit(benchmark::kMicrosecond);

// A turn of the gun by a key: its square restored, its balls and the next slot's frame drawn.
void BM_TurnGun(benchmark::State& state)
{
    PlayScreen s;
    SetUpPlay(s);
    s.Game.Shot.Present = false;
    int turn = 0;
    for (auto _ : state) {
        s.play.RotateGun(turn++ % 8 < 4, 5);
        benchmark::DoNotOptimize(s.Graphics.PlayBuffer.ScanLine(500));
    }
}
BENCHMARK(BM_TurnGun)->Unit(benchmark::kMicrosecond);

// One slot of the gun's frames out of the packed strip, as a turn to a new slot needs it.
void BM_UnpackGunSlot(benchmark::State& state)
{
    PlayScreen s;
    SetUpPlay(s);
    Bitmap slot;
    int k = 0;
    for (auto _ : state) {
        s.Graphics.GunStrip.Unpack(GunSlotSize * (k++ % GunSlotCount), 0, GunSlotSize, GunStripHeight, slot);
        benchmark::DoNotOptimize(slot.ScanLine(0));
    }
}
BENCHMARK(BM_UnpackGunSlot)->Unit(benchmark::kMicrosecond);

// A composed frame of six balls falling past the gun, with the shot in flight above them.
void BM_FallingPastTheGun(benchmark::State& state)
{
    PlayScreen s;
    SetUpPlay(s);
    Bitmap frame;
    frame.SetSize(330, 630);
    for (auto _ : state) {
        if (s.Game.FallingBalls.empty())
            for (int i = 0; i < 6; ++i)
                s.Game.FallingBalls.push_back(
                    {.X = 120.0 + 16 * i, .Y = 330.0 + 17 * i, .DY = 1, .Present = true, .Color = i});
        s.screen.DrawGame(frame, 0, 0, false);
        // Read only: a write access would mark the whole frame as changed, and the next tick would
        // compare all of it, which the window's frame never needs.
        benchmark::DoNotOptimize(std::as_const(frame).ScanLine(0));
    }
}
BENCHMARK(BM_FallingPastTheGun)->Unit(benchmark::kMicrosecond);

void BM_CopyPlayBuffer(benchmark::State& state)
{
    PlayScreen s;
    SetUpPlay(s);
    PlayGraphicsState& Graphics = s.Graphics;
    Bitmap frame;
    frame.SetSize(330, 630);
    for (auto _ : state) {
        frame.Blt(0, 0, 330, 630, Graphics.PlayBuffer, 0, 0);
        benchmark::DoNotOptimize(frame.ScanLine(0));
    }
}
BENCHMARK(BM_CopyPlayBuffer)->Unit(benchmark::kMicrosecond);

void BM_GunSquareOrAnd(benchmark::State& state)
{
    PlayScreen s;
    SetUpPlay(s);
    PlayGraphicsState& Graphics = s.Graphics;
    Bitmap slot;
    Graphics.GunStrip.Unpack(99 * 13, 0, 99, 198, slot);
    for (auto _ : state) {
        Graphics.PlayBuffer.Blt(115, 496, 99, 99, slot, 0, 0, Bitmap::Op::Or);
        Graphics.PlayBuffer.Blt(115, 496, 99, 99, slot, 0, 99, Bitmap::Op::And);
    }
}
BENCHMARK(BM_GunSquareOrAnd)->Unit(benchmark::kMicrosecond);

void BM_BallKeyedCopy(benchmark::State& state)
{
    PlayScreen s;
    SetUpPlay(s);
    PlayGraphicsState& Graphics = s.Graphics;
    for (auto _ : state)
        Graphics.PlayBuffer.TransparentBlt(100, 100, 32, 32, Graphics.SpriteSheet, 64, 0);
}
BENCHMARK(BM_BallKeyedCopy)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // text needs fonts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
