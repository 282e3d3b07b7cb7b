// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "render/play_screen.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/geometry.h"
#include "engine/play.h"
#include "render/field_frame.h"
#include "platform/sheet_layout.h"

namespace {

// The gun's square on the screen and the balls it holds.
constexpr QPoint GunCorner{115, 496};
constexpr QPoint LoadedBallCorner{149, 529};
constexpr QPoint NextBallCorner{149, 566};

// Scratch square of the static layer used by erasing.
constexpr QPoint Scratch{ScreenWidth, 0};

constexpr int CounterLeft = 69;
constexpr int CounterTop = 598;

constexpr int GuideLeftWall = 21;
constexpr int GuideRightWall = 309;
// Far more than the eleven wall hits of the flattest gun angle; stops a guide that cannot
// reach the ceiling.
constexpr int GuideMaxSegments = 256;

// Round for coordinates that may run far off the screen: kept inside int, and a value
// that is not a number lands off the screen instead of in undefined behaviour.
int RoundCoordinate(double value)
{
    return std::isnan(value) ? -1000000 : Round(std::clamp(value, -1.0e6, 1.0e6));
}

// The gun's deck: the bar that the balls must not cross.
constexpr int DeckBarY = 464;

const Bitmap::Font LargeWhite{{}, 15, White};
const Bitmap::Font SmallWhite{{}, 8, White};
// The counts are light with a dark edge: dark digits vanish on the blue, red and lilac balls, light
// ones on the yellow and turquoise.
const Bitmap::Font CountFill{{}, 15, White};
const Bitmap::Font CountEdge{{}, 15, Black};

}  // namespace

ScreenPlayView::ScreenPlayView(PlayGraphicsState& graphics, Play& play) : graphics_(graphics), play_(play) {}

Bitmap& ScreenPlayView::Sheet() { return graphics_.SpriteSheet; }
Bitmap& ScreenPlayView::Buffer() { return graphics_.PlayBuffer; }
Bitmap& ScreenPlayView::Static() { return graphics_.StaticLayer; }

void ScreenPlayView::DrawBackground()
{
    DrawTiledBackground(Static(), Sheet(), 18, {TopBarY, BottomBarY, DeckBarY});
}

void ScreenPlayView::DrawPusher()
{
    if (play_.Game.CeilingShift == 0)
        return;
    const int top = play_.Game.CellToPixel(1, 0).y;
    for (int c = 1; c <= 10; ++c) {
        if (top >= 11)
            for (int y = 37; y <= top + 26; ++y)
                Static().Blt(32 * c - 14, y, WallPiece.width, 1, Sheet(), WallPiece.x, WallPiece.y);
        Static().Blt(32 * c - 27, top + 22, PusherPlate.width, PusherPlate.height, Sheet(), PusherPlate.x,
                     PusherPlate.y);
    }
}

void ScreenPlayView::DrawWalls() { DrawSideWalls(Static(), Sheet()); }

void ScreenPlayView::DrawStatus()
{
    if (Static().IsEmpty())
        return;
    const QString score = QString::number(play_.Game.Score);
    const QString chances = QString::number(play_.Game.Chances);
    const QString scoreLabel = QCoreApplication::translate("PlayScreen", "Счёт");
    const QString chancesLabel = QCoreApplication::translate("PlayScreen", "Шанс");
    const QSize scoreSize = Bitmap::TextExtent(score, LargeWhite);
    // The numbers stand at the top unless a glyph would come closer to the edge than the margin; the
    // labels keep their place under them.
    const int top = std::max({0, EdgeMargin - Bitmap::InkBounds(score, LargeWhite).top(),
                              EdgeMargin - Bitmap::InkBounds(chances, LargeWhite).top()});
    const int labelTop = top + scoreSize.height() - scoreSize.height() / 4;
    Bitmap::TextWriter writer(Static());
    writer.Draw((ScreenWidth - scoreSize.width()) / 2, top, score, LargeWhite);
    writer.Draw(FlushRight(chances, LargeWhite, ScreenWidth, EdgeMargin), top, chances, LargeWhite);
    writer.Draw((ScreenWidth - Bitmap::TextExtent(scoreLabel, SmallWhite).width()) / 2, labelTop, scoreLabel,
                SmallWhite);
    writer.Draw(FlushRight(chancesLabel, SmallWhite, ScreenWidth, EdgeMargin), labelTop, chancesLabel,
                SmallWhite);
}

void ScreenPlayView::DrawFieldBalls(Bitmap& target)
{
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= FieldRows; ++row) {
            const tBall& cell = play_.Game.Field[column][row];
            if (!cell.Present || cell.Color < 0 || cell.Color >= ColorKinds)
                continue;
            const PixelPos corner = play_.Game.CellToPixel(column, row);
            target.TransparentBlt(corner.x, corner.y, BallSize, BallSize, Sheet(), BallPicture(cell.Color).x,
                                  BallPicture(cell.Color).y);
        }
}

void ScreenPlayView::DrawEmptyCounter(int x, int y)
{
    Buffer().Blt(x, y, BallSize, BallSize, Sheet(), EmptyMarkSilhouette.x, EmptyMarkSilhouette.y,
                 Bitmap::Op::Or);
    Buffer().Blt(x, y, BallSize, BallSize, Sheet(), EmptyMarkPicture.x, EmptyMarkPicture.y, Bitmap::Op::And);
}

void ScreenPlayView::DrawColorCounters()
{
    if (play_.Game.GameFinished || Buffer().IsEmpty())
        return;
    Bitmap::TextWriter writer(Buffer());
    for (int i = 0; i < ColorKinds; ++i) {
        const int x = CounterLeft + 32 * i;
        if (play_.Game.ColorCount[i] <= 0) {
            DrawEmptyCounter(x, CounterTop);
            continue;
        }
        DrawBallAt(x, CounterTop, i);
        const QString count = QString::number(play_.Game.ColorCount[i]);
        const QSize size = Bitmap::TextExtent(count, CountFill);
        const int textX = x + (32 - size.width()) / 2;
        const int textY = CounterTop + (32 - size.height()) / 2;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0)
                    writer.Draw(textX + dx, textY + dy, count, CountEdge);
        writer.Draw(textX, textY, count, CountFill);
    }
}

void ScreenPlayView::DrawGame(Bitmap& target, int x, int y, bool full, Damage* changed)
{
    if (full)
        RedrawPlayScreen();
    // The falling balls take their step here, once for every composed frame of the play screen and not
    // in the game loop's tick: how fast they fall follows how often the screen is composed.
    play_.FallStep();
    // Most ticks move a ball or two, or nothing: only what was drawn since is looked at.
    target.CopyChangesFrom(x, y, Buffer(), changed);
}

void ScreenPlayView::RedrawPlayScreen()
{
    DrawBackground();
    DrawPusher();
    DrawWalls();
    DrawStatus();
    // The resting balls belong to the background that erasing a moving ball
    // restores; without them a ball flying past would notch its neighbours.
    DrawFieldBalls(Static());
    RestorePlayBuffer();
    if (!play_.Game.GameFinished) {
        DrawGunBalls();
        DrawGun();
    }
    DrawFieldBalls(Buffer());
    DrawColorCounters();
}

void ScreenPlayView::RestorePlayBuffer() { Buffer().Blt(0, 0, ScreenWidth, ScreenHeight, Static(), 0, 0); }

void ScreenPlayView::DrawBallAt(int x, int y, int color)
{
    // A colour outside the six has no picture of its own on the sheet.
    if (color < 0 || color >= ColorKinds)
        return;
    Buffer().TransparentBlt(x, y, BallSize, BallSize, Sheet(), BallPicture(color).x, BallPicture(color).y);
}

void ScreenPlayView::EraseBall(double x, double y)
{
    const int left = RoundCoordinate(x - 16);
    const int top = RoundCoordinate(y - 16);
    Static().Blt(Scratch.x(), Scratch.y(), BallSize, BallSize, Static(), left, top);
    Static().Blt(Scratch.x(), Scratch.y(), BallSize, BallSize, Sheet(), BallMask.x, BallMask.y,
                 Bitmap::Op::And);
    Buffer().TransparentBlt(left, top, BallSize, BallSize, Static(), Scratch.x(), Scratch.y());
}

void ScreenPlayView::DrawShot(const tBall& ball)
{
    DrawBallAt(RoundCoordinate(ball.X - 16), RoundCoordinate(ball.Y - 16), ball.Color);
    if (!play_.Game.GameFinished) {
        DrawGunBalls();
        DrawGun();
    }
}

void ScreenPlayView::DrawGunBalls()
{
    DrawBallAt(LoadedBallCorner.x(), LoadedBallCorner.y(), play_.Game.LoadedColor);
    DrawBallAt(NextBallCorner.x(), NextBallCorner.y(), play_.Game.NextColor);
    if (play_.Game.ShotFlying())
        DrawBallAt(RoundCoordinate(play_.Game.Shot.X - 16), RoundCoordinate(play_.Game.Shot.Y - 16),
                   play_.Game.ShotColor());
}

int GunSlot(double gunAngle) { return std::clamp(RoundCoordinate(gunAngle + 2) / 5, 0, GunSlotCount - 1); }

void ScreenPlayView::DrawGun()
{
    if (play_.Game.AimGuide)
        DrawAimGuide();
    const int slot = GunSlot(play_.Game.GunAngle);
    if (slot != gunFramesSlot_ || graphics_.GunStrip.Identity() != gunFramesStrip_) {
        graphics_.GunStrip.Unpack(GunSlotSize * slot, 0, GunSlotSize, GunStripHeight, gunFrames_);
        gunFramesSlot_ = slot;
        gunFramesStrip_ = graphics_.GunStrip.Identity();
    }
    Buffer().Blt(GunCorner.x(), GunCorner.y(), GunSlotSize, GunSlotSize, gunFrames_, 0, 0, Bitmap::Op::Or);
    Buffer().Blt(GunCorner.x(), GunCorner.y(), GunSlotSize, GunSlotSize, gunFrames_, 0, GunSlotSize,
                 Bitmap::Op::And);
}

std::vector<QPoint> AimGuidePath(double gunAngle, int ceilingShift)
{
    const int ceiling = Round(ceilingShift * 32 * 0.88) + 37;
    const double a = (gunAngle - 180) * std::numbers::pi / 180;
    double c = std::cos(a);
    const double s = std::sin(a);
    int x0 = static_cast<int>(LaunchX);
    int y0 = static_cast<int>(LaunchY);
    std::vector<QPoint> path{{x0, y0}};
    // A gun that does not point upwards would never reach the ceiling.
    if (!(s < -1e-10))
        return path;
    for (int segment = 0; segment < GuideMaxSegments; ++segment) {
        int x1, y1;
        if (std::abs(c) >= 1e-10) {
            x1 = c < 0 ? GuideLeftWall : GuideRightWall;
            y1 = RoundCoordinate((x1 - x0) / c * s + y0);
        } else {
            y1 = ceiling;
            x1 = RoundCoordinate((y1 - y0) / s * c + x0);
        }
        path.emplace_back(x1, y1);
        c = -c;
        x0 = x1;
        y0 = y1;
        if (y1 <= ceiling)
            break;
    }
    return path;
}

void ScreenPlayView::DrawAimGuide()
{
    if (Buffer().IsEmpty())
        return;
    const std::vector<QPoint> path = AimGuidePath(play_.Game.GunAngle, play_.Game.CeilingShift);
    for (std::size_t i = 1; i < path.size(); ++i)
        Buffer().Line(path[i - 1].x(), path[i - 1].y(), path[i].x(), path[i].y(), Black);
}

void ScreenPlayView::RestoreGunSquare()
{
    Buffer().Blt(GunCorner.x(), GunCorner.y(), GunSlotSize, GunSlotSize, Static(), GunCorner.x(),
                 GunCorner.y());
}

void ScreenPlayView::KeepFieldInBackground() { Static().Blt(0, 0, ScreenWidth, DeckBarY, Buffer(), 0, 0); }
