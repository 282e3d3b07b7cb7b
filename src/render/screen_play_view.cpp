// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "render/screen_play_view.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

#include "engine/geometry.h"
#include "engine/play.h"
#include "render/field_frame.h"
#include "platform/sheet_layout.h"

namespace {

// The gun's square on the screen and the balls it holds.
constexpr QPoint GunCorner{115, 496};
constexpr QPoint LoadedBallCorner{149, 529};
constexpr QPoint NextBallCorner{149, 566};

// What the gun and its two balls cover: the gun's square and the next ball, which reaches below it.
constexpr QRect GunZone{QPoint{115, 496}, QPoint{213, 597}};

// Scratch square of the static layer used by erasing.
constexpr QPoint Scratch{ScreenWidth, 0};

constexpr int CounterLeft = 69;
constexpr int CounterTop = 598;
// How far a counter's digits may reach past its ball, and the counts whose digits (three at most)
// surely stay that near.
constexpr int CounterMargin = 8;
constexpr int CountLimit = 1000;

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
    if (play_.State().CeilingShift == 0)
        return;
    const int top = play_.State().CellToPixel(1, 0).y;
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
    const QString score = QString::number(play_.State().Score);
    const QString chances = QString::number(play_.State().Chances);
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
            const tBall& cell = play_.State().Field[column][row];
            if (!cell.Present || !IsBallColor(cell.Color))
                continue;
            const PixelPos corner = play_.State().CellToPixel(column, row);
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

bool ScreenPlayView::AreaAsKept(const Bitmap& kept, QRect area)
{
    if (kept.Width() != area.width() || kept.Height() != area.height())
        return false;
    const std::size_t bytes = static_cast<std::size_t>(area.width()) * sizeof(std::uint32_t);
    for (int row = 0; row < area.height(); ++row)
        if (std::memcmp(std::as_const(Buffer()).ScanLine(area.y() + row) + area.x(), kept.ScanLine(row),
                        bytes) != 0)
            return false;
    return true;
}

void ScreenPlayView::KeepArea(Bitmap& kept, QRect area)
{
    if (kept.Width() != area.width() || kept.Height() != area.height())
        kept.SetSize(area.width(), area.height());
    kept.Blt(0, 0, area.width(), area.height(), Buffer(), area.x(), area.y());
}

void ScreenPlayView::DrawColorCounters()
{
    if (play_.State().GameFinished || Buffer().IsEmpty())
        return;
    // A shot changes a count or two, and digits take long to draw: a counter whose count and the
    // picture under it are as the last time it was drawn is given what it made then.
    const QRect buffer(0, 0, Buffer().Width(), Buffer().Height());
    for (int i = 0; i < ColorKinds; ++i) {
        const int count = play_.State().ColorCount[i];
        const int x = CounterLeft + 32 * i;
        const QRect zone = QRect(x, CounterTop, BallSize, BallSize)
                               .adjusted(-CounterMargin, -CounterMargin, CounterMargin, CounterMargin) &
            buffer;
        CounterDrawn& kept = counters_[static_cast<std::size_t>(i)];
        const bool keep = !zone.isEmpty() && count < CountLimit;
        if (keep && kept.count == count && kept.sheet == Sheet().Version() && AreaAsKept(kept.under, zone)) {
            Buffer().Blt(zone.x(), zone.y(), zone.width(), zone.height(), kept.drawn, 0, 0);
            continue;
        }
        if (keep) {
            kept.count = count;
            kept.sheet = Sheet().Version();
            KeepArea(kept.under, zone);
        }
        DrawCounter(i);
        if (keep)
            KeepArea(kept.drawn, zone);
        else
            kept = {};
    }
}

void ScreenPlayView::DrawCounter(int color)
{
    const int x = CounterLeft + 32 * color;
    if (play_.State().ColorCount[color] <= 0) {
        DrawEmptyCounter(x, CounterTop);
        return;
    }
    DrawBallAt(x, CounterTop, color);
    Bitmap::TextWriter writer(Buffer());
    const QString count = QString::number(play_.State().ColorCount[color]);
    const QSize size = Bitmap::TextExtent(count, CountFill);
    const int textX = x + (32 - size.width()) / 2;
    const int textY = CounterTop + (32 - size.height()) / 2;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0)
                writer.Draw(textX + dx, textY + dy, count, CountEdge);
    writer.Draw(textX, textY, count, CountFill);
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
    if (!play_.State().GameFinished) {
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
    if (!IsBallColor(color))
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
    if (play_.State().GameFinished)
        return;
    // Drawing the gun and its balls over what they made before changes nothing: while the shot is
    // clear of them and nothing else came over them, only the shot is drawn again, as it would be.
    if (GunStands()) {
        if (play_.State().ShotFlying())
            DrawBallAt(RoundCoordinate(play_.State().Shot.X - 16), RoundCoordinate(play_.State().Shot.Y - 16),
                       play_.State().ShotColor());
        return;
    }
    DrawGunBalls();
    DrawGun();
    // Kept only as the gun and its balls alone leave it: a shot over them changes what drawing them
    // again makes.
    const GameDriveState& game = play_.State();
    if (!game.AimGuide && !ShotOverGun() &&
        GunZone.intersected(QRect(0, 0, Buffer().Width(), Buffer().Height())) == GunZone) {
        gunDrawn_.slot = GunSlot(game.GunAngle);
        gunDrawn_.strip = graphics_.GunStrip.Identity();
        gunDrawn_.sheet = Sheet().Version();
        gunDrawn_.loaded = game.LoadedColor;
        gunDrawn_.next = game.NextColor;
        KeepArea(gunDrawn_.drawn, GunZone);
    } else {
        gunDrawn_ = {};
    }
}

bool ScreenPlayView::ShotOverGun() const
{
    const GameDriveState& game = play_.State();
    return game.ShotFlying() &&
        QRect(RoundCoordinate(game.Shot.X - 16), RoundCoordinate(game.Shot.Y - 16), BallSize, BallSize)
            .intersects(GunZone);
}

bool ScreenPlayView::GunStands()
{
    const GameDriveState& game = play_.State();
    if (game.AimGuide || ShotOverGun() || gunDrawn_.slot != GunSlot(game.GunAngle) ||
        gunDrawn_.strip != graphics_.GunStrip.Identity() || gunDrawn_.sheet != Sheet().Version() ||
        gunDrawn_.loaded != game.LoadedColor || gunDrawn_.next != game.NextColor)
        return false;
    return AreaAsKept(gunDrawn_.drawn, GunZone);
}

void ScreenPlayView::DrawGunBalls()
{
    DrawBallAt(LoadedBallCorner.x(), LoadedBallCorner.y(), play_.State().LoadedColor);
    DrawBallAt(NextBallCorner.x(), NextBallCorner.y(), play_.State().NextColor);
    if (play_.State().ShotFlying())
        DrawBallAt(RoundCoordinate(play_.State().Shot.X - 16), RoundCoordinate(play_.State().Shot.Y - 16),
                   play_.State().ShotColor());
}

int GunSlot(double gunAngle) { return std::clamp(RoundCoordinate(gunAngle + 2) / 5, 0, GunSlotCount - 1); }

void ScreenPlayView::DrawGun()
{
    if (play_.State().AimGuide)
        DrawAimGuide();
    const int slot = GunSlot(play_.State().GunAngle);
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
    const std::vector<QPoint> path = AimGuidePath(play_.State().GunAngle, play_.State().CeilingShift);
    for (std::size_t i = 1; i < path.size(); ++i)
        Buffer().Line(path[i - 1].x(), path[i - 1].y(), path[i].x(), path[i].y(), Black);
}

void ScreenPlayView::RestoreGunSquare()
{
    Buffer().Blt(GunCorner.x(), GunCorner.y(), GunSlotSize, GunSlotSize, Static(), GunCorner.x(),
                 GunCorner.y());
}

void ScreenPlayView::KeepFieldInBackground() { Static().Blt(0, 0, ScreenWidth, DeckBarY, Buffer(), 0, 0); }
