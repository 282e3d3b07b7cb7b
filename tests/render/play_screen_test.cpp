// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "render/screen_play_view.h"

#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "tools/art/art.h"
#include "engine/geometry.h"
#include "engine/play.h"
#include "support/quiet_play_screen.h"
#include "test_sheet.h"

namespace {

using testsheet::BallColor;

// k + 1 keeps slot 0 from being black, which would not show over a black ground. The largest, k =
// 34, gives 0x234669 with no carry between the channels, so each slot has a colour of its own.
constexpr std::uint32_t SlotColor(int k) { return 0x010203u * static_cast<std::uint32_t>(k + 1); }

// Gun frames that tell their slot apart: slot k's silhouette is a full square of one colour,
// every picture is white, so a frame drawn over black shows its slot's colour.
Bitmap SlotStrip()
{
    Bitmap strip;
    // SetSize leaves the strip white, and the loop fills just the upper 99 rows, so the pictures
    // below stay white. Over black, (0 | colour) & white is the colour itself.
    strip.SetSize(GunStripWidth, GunStripHeight);
    for (int k = 0; k < GunSlotCount; ++k)
        strip.FillRect(99 * k, 0, 99, 99, SlotColor(k));
    return strip;
}

// The comparison adds 1 for a match and 0 otherwise. The rectangle is not clipped, so callers pass
// one that lies inside the bitmap.
int CountColor(const Bitmap& b, int x0, int y0, int w, int h, std::uint32_t color)
{
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            n += b.Pixel(x, y) == color;
    return n;
}

// A play screen of the test's own pictures and a play drawn on it.
class PlayScreenTest : public testing::Test, protected QuietPlayScreen {
protected:
    // The layers are sized by hand and the strip is one of marked slots, so tests can tell by
    // colour what was drawn. At 90 degrees the gun stands upright in slot 18, and the six counts
    // differ and are not zero, so each counter shows a number.
    void SetUp() override
    {
        Graphics.SpriteSheet = testsheet::Make();
        Graphics.PlayBuffer.SetSize(330, 630);
        Graphics.StaticLayer.SetSize(362, 630);
        Graphics.GunStrip = PackedBitmap(SlotStrip(), GunSlotSize);
        Game.GunAngle = 90;
        Game.Chances = 3;
        Game.LoadedColor = 0;
        Game.NextColor = 1;
        Game.ColorCount = {3, 4, 5, 6, 7, 8};
    }

    // These are references to the live layers. A test that compares with an earlier state has to
    // copy the bitmap first, as `const Bitmap before = Buffer();` does.
    const Bitmap& Buffer() const { return Graphics.PlayBuffer; }
    const Bitmap& Static() const { return Graphics.StaticLayer; }
};

TEST_F(PlayScreenTest, DrawingBeforeThePicturesAreBuiltIsHarmless)
{
    // Throws away what SetUp made. The shot, the field ball and the guide are then switched on so
    // that the drawing calls have something to draw and meet the empty pictures.
    Graphics = PlayGraphicsState{};
    Game.AimGuide = true;
    Game.Shot.Present = true;
    Game.Field[1][1].Present = true;
    Bitmap target;
    target.SetSize(400, 700);
    target.FillRect(0, 0, 400, 700, 0x777777);
    screen.DrawGame(target, 35, 35, true);
    screen.DrawGame(target, -10, -10, false);
    screen.EraseBall(100, 100);
    screen.DrawShot(Game.Shot);
    screen.DrawAimGuide();
    screen.RestoreGunSquare();
    screen.KeepFieldInBackground();
    screen.RedrawPlayScreen();
    EXPECT_EQ(CountColor(target, 0, 0, 400, 700, 0x777777), 400 * 700);
    EXPECT_TRUE(Graphics.PlayBuffer.IsEmpty());
}

TEST_F(PlayScreenTest, FarOffOrNonsenseCoordinatesAndColoursDrawNothing)
{
    screen.RedrawPlayScreen();
    const Bitmap before = Buffer();
    // Values this large do not fit an int, and a NaN fails every ordered comparison, so they have
    // to be dealt with before they become pixel positions.
    screen.EraseBall(-1e300, 1e300);
    screen.EraseBall(std::nan(""), 100);
    screen.DrawBallAt(-5000, 5000, 3);
    // The colours run from 0 to 5, so 6 and -1 are the nearest ones outside on either side.
    screen.DrawBallAt(100, 100, 6);
    screen.DrawBallAt(100, 100, -1);
    // DrawShot leaves out the gun once the play is finished, so any changed pixel would have to
    // come from the ball itself.
    Game.GameFinished = true;
    screen.DrawShot({.X = 1e12, .Y = -1e12, .Color = 2});
    screen.DrawShot({.X = 100, .Y = 100, .Color = 12});
    EXPECT_TRUE(SameRegion(Buffer(), 0, 0, before, 0, 0, 330, 630));
    // Angles beyond the ends are held to the first or last slot. NaN > 100 is false, so slot 0 is
    // expected for it too, and never an index outside the strip.
    for (double angle : {-1e9, -400.0, 0.0, 1e9, std::nan("")})
        EXPECT_EQ(GunSlot(angle), angle > 100 ? 34 : 0) << angle;
}

TEST_F(PlayScreenTest, BackgroundBarsAndWallsLieWhereTheScreenPlanPutsThem)
{
    screen.RedrawPlayScreen();
    EXPECT_EQ(Static().Pixel(5, 37), testsheet::TileColor(0, 0));
    EXPECT_EQ(Static().Pixel(40, 80), testsheet::TileColor(3, 11));
    EXPECT_EQ(Static().Pixel(300, 500), testsheet::TileColor(7, 15));
    // The first and last rows of the three bars: each is five pixels high, at 32..36, 464..468 and
    // 561..565.
    for (int y : {32, 36, 464, 468, 561, 565})
        EXPECT_EQ(Static().Pixel(100, y), testsheet::BarColor) << y;
    // The first and last columns of the two walls, 0..4 on the left and 325..329 on the right,
    // which leaves 320 columns for ten balls of 32.
    for (int x : {0, 4, 325, 329}) {
        EXPECT_EQ(Static().Pixel(x, 32), testsheet::RodColor);
        EXPECT_EQ(Static().Pixel(x, 33), testsheet::WallColor);
        EXPECT_EQ(Static().Pixel(x, 563), testsheet::RodColor);  // the last piece starts at 563
        EXPECT_EQ(Static().Pixel(x, 565), testsheet::WallColor);
        // The last wall piece is cut off with the bar at row 565 and must not run on below it.
        EXPECT_NE(Static().Pixel(x, 566), testsheet::WallColor);
    }
    // Without balls in the field the two layers agree down to the middle bar; the gun and the
    // counters that set them apart lie lower.
    EXPECT_TRUE(SameRegion(Buffer(), 0, 0, Static(), 0, 0, 330, 464));
}

struct PusherCase {
    int shift;
    int plateTop;
};

class PusherPlate : public PlayScreenTest, public testing::WithParamInterface<PusherCase> {};

TEST_P(PusherPlate, HangsOnRodsJustAboveTheFirstBallRow)
{
    // The plate goes down with the rows of balls, which are closer together than the 32 pixels of
    // a ball: from shift 1 to shift 14 it moves 419 - 59 = 360 pixels, about 27.7 a row.
    Game.CeilingShift = static_cast<std::uint8_t>(GetParam().shift);
    const int plate = GetParam().plateTop;
    screen.RedrawPlayScreen();
    EXPECT_EQ(CountColor(Static(), 5, plate, 320, 5, testsheet::PlateColor), 320 * 5);
    // The same number over the whole layer shows that no other pixel has the colour of the plate.
    EXPECT_EQ(CountColor(Static(), 0, 0, 330, 630, testsheet::PlateColor), 320 * 5);
    for (int c = 1; c <= 10; ++c) {
        // Rod c is five columns wide from 32 * c - 14, so the first takes columns 18..22 and the
        // tenth 306..310. Each runs without a gap from row 37 to the plate, and the column to its
        // left is free.
        EXPECT_EQ(CountColor(Static(), 32 * c - 14, 37, 5, plate - 37, testsheet::RodColor),
                  5 * (plate - 37));
        EXPECT_NE(Static().Pixel(32 * c - 15, 40), testsheet::RodColor);
    }
    // At shift 2 the plate ends at 87 + 5 = 92, which is where the first row of balls begins.
    // Rounding may leave one pixel between them, not more.
    EXPECT_LE(Game.CellToPixel(1, 1).y - (plate + 5), 1);
}

INSTANTIATE_TEST_SUITE_P(Shifts, PusherPlate,
                         testing::Values(PusherCase{1, 59}, PusherCase{2, 87}, PusherCase{14, 419}));

TEST_F(PlayScreenTest, NoPusherWithoutCeilingShift)
{
    screen.RedrawPlayScreen();
    EXPECT_EQ(CountColor(Static(), 0, 0, 330, 630, testsheet::PlateColor), 0);
    // Starts at column 5 because the walls have rod-coloured pixels of their own in columns 0..4.
    EXPECT_EQ(CountColor(Static(), 5, 37, 320, 500, testsheet::RodColor), 0);
}

TEST_F(PlayScreenTest, FieldBallsAreDrawnAtTheirCellsUnderTheCeilingShift)
{
    Game.CeilingShift = 2;
    Game.Field[1][1] = {.Present = true, .Color = 3};
    Game.Field[9][16] = {.Present = true, .Color = 5};
    screen.RedrawPlayScreen();
    // Cell (1, 1) has its corner at (5, 92) under a shift of 2, and the middle of a ball's picture
    // is 16 pixels further in.
    EXPECT_EQ(Buffer().Pixel(5 + 16, 92 + 16), BallColor(3));
    EXPECT_EQ(Buffer().Pixel(5, 92), Static().Pixel(5, 92));  // keyed-out corner
    const PixelPos low = Game.CellToPixel(9, 16);
    EXPECT_EQ(Buffer().Pixel(low.x + 16, low.y + 16), BallColor(5));
}

TEST_F(PlayScreenTest, AFullRedrawKeepsFieldBallsInTheBackgroundForErasing)
{
    Game.Field[5][1] = {.Present = true, .Color = 2};
    screen.RedrawPlayScreen();
    const PixelPos field = Game.CellToPixel(5, 1);
    EXPECT_EQ(Static().Pixel(field.x + 16, field.y + 16), BallColor(2));
    // A shot resting against it (28 pixels to the right) is erased without notching it.
    Game.Shot = {.X = field.x + 16 + 28.0, .Y = field.y + 16.0, .Present = true, .Color = 4};
    // The centres are 28 apart and a ball is 32 wide, so the two pictures share columns. Erasing
    // copies the static layer back; if that held just the tiles, the field ball would lose the
    // part the shot had covered.
    screen.DrawShot(Game.Shot);
    screen.EraseBall(Game.Shot.X, Game.Shot.Y);
    for (int y = field.y; y < field.y + 32; ++y) {
        for (int x = field.x; x < field.x + 32; ++x) {
            if (testsheet::InCircle(x - field.x, y - field.y)) {
                ASSERT_EQ(Buffer().Pixel(x, y), BallColor(2)) << x << "," << y;
            }
        }
    }
}

TEST_F(PlayScreenTest, GunBallsSitOnTheLaunchPointAndBelowIt)
{
    Game.LoadedColor = 2;
    Game.NextColor = 4;
    Game.Shot = {.X = 100.5, .Y = 200.5, .Present = true, .Color = 5};
    screen.DrawGunBalls();
    EXPECT_EQ(Buffer().Pixel(165, 545), BallColor(2));
    EXPECT_EQ(Buffer().Pixel(165, 582), BallColor(4));
    // 100.5 - 16 rounds to 84, the even neighbour: the ball's leftmost column is 85.
    EXPECT_EQ(Buffer().Pixel(85, 200), BallColor(5));
    // Row 200 is the middle of the ball, since 200.5 - 16 rounds to 184. The screen was not
    // redrawn in this test, so the column beside the ball is still the white that SetSize leaves.
    EXPECT_EQ(Buffer().Pixel(84, 200), 0xffffffu);
}

struct SlotCase {
    double angle;
    int slot;
};

class GunSlotChoice : public PlayScreenTest, public testing::WithParamInterface<SlotCase> {};

TEST_P(GunSlotChoice, ShowsTheFrameWhoseAngleLiesNearest)
{
    Game.GunAngle = GetParam().angle;
    EXPECT_EQ(GunSlot(Game.GunAngle), GetParam().slot);
    // A silhouette is ORed onto what is there, so the ground has to be black for the colour of the
    // slot to come out unmixed.
    Graphics.PlayBuffer.FillRect(0, 0, 330, 630, 0);
    screen.DrawGun();
    EXPECT_EQ(CountColor(Buffer(), 115, 496, 99, 99, SlotColor(GetParam().slot)), 99 * 99);
    // What is not the square of 99 x 99 at (115, 496) is still black, so the gun draws nothing
    // beside its frame.
    EXPECT_EQ(CountColor(Buffer(), 0, 0, 330, 630, 0), 330 * 630 - 99 * 99);
}

INSTANTIATE_TEST_SUITE_P(Angles, GunSlotChoice,
                         testing::Values(SlotCase{10, 2}, SlotCase{12, 2}, SlotCase{13, 3}, SlotCase{17, 3},
                                         SlotCase{88, 18}, SlotCase{90, 18}, SlotCase{92, 18},
                                         SlotCase{168, 34}, SlotCase{170, 34}));

TEST_F(PlayScreenTest, TheGunIsDrawnAsSilhouetteThenPicture)
{
    // A frame whose silhouette is white in the middle and whose picture is red there.
    Bitmap frames;
    frames.SetSize(GunStripWidth, GunStripHeight);
    frames.FillRect(18 * 99, 0, 99, 99, 0);
    frames.FillRect(18 * 99 + 40, 40, 20, 20, 0xffffff);
    frames.FillRect(18 * 99 + 40, 99 + 40, 20, 20, 0xff0000);
    Graphics.GunStrip = PackedBitmap(frames, GunSlotSize);
    screen.RedrawPlayScreen();
    // Inside the mark (background | white) & red is red. Outside it (background | black) & white
    // is the background, as the next check expects.
    EXPECT_EQ(Buffer().Pixel(115 + 45, 496 + 45), 0xff0000u);
    EXPECT_EQ(Buffer().Pixel(115 + 2, 496 + 2), Static().Pixel(115 + 2, 496 + 2));
    // Drawing the same frame again changes nothing.
    const Bitmap before = Buffer();
    // A second pass gives (red | white) & red, which is red again, so the gun may be drawn over
    // itself without erasing it first.
    screen.DrawGun();
    EXPECT_TRUE(SameRegion(Buffer(), 0, 0, before, 0, 0, 330, 630));
}

struct GuideCase {
    double angle;
    int shift;
    std::vector<QPoint> path;
};

class AimGuideVertices : public testing::TestWithParam<GuideCase> {};

TEST_P(AimGuideVertices, FollowTheBallsPathToTheCeiling)
{
    EXPECT_EQ(AimGuidePath(GetParam().angle, GetParam().shift), GetParam().path);
}

// The ball's centre turns back at columns 21 and 309, half a ball from the walls. At 45 degrees it
// goes 144 left and as many up, from (165, 545) to (21, 401), then 288 across to (309, 113). The
// next vertex, at row -175, lies past the ceiling at 37 and ends the path. Angles below 90 lean to
// the left.
INSTANTIATE_TEST_SUITE_P(Angles, AimGuideVertices,
                         testing::Values(GuideCase{90, 0, {{165, 545}, {165, 37}}},
                                         GuideCase{45, 0, {{165, 545}, {21, 401}, {309, 113}, {21, -175}}},
                                         GuideCase{135, 0, {{165, 545}, {309, 401}, {21, 113}, {309, -175}}},
                                         GuideCase{90, 2, {{165, 545}, {165, 93}}},
                                         // With the pusher lowered the wall segment still runs to the wall.
                                         GuideCase{45, 10, {{165, 545}, {21, 401}, {309, 113}}}));

TEST(AimGuideVertices, FlattestAngleTakesElevenSegmentsToTheCeiling)
{
    // The first segment rises 144 * tan 10° = 25.4 pixels and the others 288 * tan 10° = 50.8.
    // Taken as 25 and 51, ten segments end at row 61, still below the ceiling at 37, and the
    // eleventh reaches row 10.
    const std::vector<QPoint> path = AimGuidePath(10, 0);
    ASSERT_EQ(path.size(), 12u);
    EXPECT_EQ(path.back(), QPoint(21, 10));
    for (std::size_t i = 1; i < path.size(); ++i)
        EXPECT_EQ(path[i].x(), i % 2 ? 21 : 309);
}

TEST(AimGuideVertices, AGunThatDoesNotPointUpHasNoGuide)
{
    // A size of one means the path holds no segment to draw.
    EXPECT_EQ(AimGuidePath(0, 0).size(), 1u);
    EXPECT_EQ(AimGuidePath(180, 0).size(), 1u);
    // So flat a path climbs about 0.005 pixels per crossing and would need some 100000 segments to
    // reach the ceiling, so the number of points has to have a limit.
    EXPECT_LE(AimGuidePath(0.001, 0).size(), 257u);
}

TEST_F(PlayScreenTest, AimGuideIsABlackLineAlongThePath)
{
    Game.GunAngle = 45;
    screen.DrawGun();
    // Neither the white buffer nor the colours of the slot strip contain black, so a black pixel
    // can come from the guide alone.
    EXPECT_EQ(CountColor(Buffer(), 0, 0, 330, 630, 0), 0);  // switched off

    Game.AimGuide = true;
    screen.DrawGun();
    // Row 495, at t = 50, is the last one above the gun square, which starts at 496. The end point
    // t = 144 is left to the next segment, so that no pixel is counted twice.
    for (int t = 50; t < 144; ++t)
        EXPECT_EQ(Buffer().Pixel(165 - t, 545 - t), 0u) << t;
    for (int t = 0; t < 288; ++t)
        EXPECT_EQ(Buffer().Pixel(21 + t, 401 - t), 0u) << t;
    // This segment aims at (21, -175) but leaves the buffer at row 0, when t is 113.
    for (int t = 0; t <= 113; ++t)
        EXPECT_EQ(Buffer().Pixel(309 - t, 113 - t), 0u) << t;
    // Nothing but the guide above the gun square: 94 + 288 + 114 pixels.
    EXPECT_EQ(CountColor(Buffer(), 0, 0, 330, 496, 0), 94 + 288 + 114);
}

TEST_F(PlayScreenTest, FinishedPlayShowsNoGunNoGunBallsAndNoCounters)
{
    Game.Field[3][1] = {.Present = true, .Color = 2};
    Game.GameFinished = true;
    screen.RedrawPlayScreen();
    // From row 470 to the bottom the layers agree, so neither the gun, its two balls nor the
    // counters were drawn.
    EXPECT_TRUE(SameRegion(Buffer(), 0, 470, Static(), 0, 470, 330, 160));
    const PixelPos corner = Game.CellToPixel(3, 1);
    EXPECT_EQ(Buffer().Pixel(corner.x + 16, corner.y + 16), BallColor(2));

    Game.GameFinished = false;
    screen.RedrawPlayScreen();
    // Taking back the flag alone brings them back: the gun square and the counters, six of 32
    // columns from 69.
    EXPECT_FALSE(SameRegion(Buffer(), 115, 496, Static(), 115, 496, 99, 99));
    EXPECT_FALSE(SameRegion(Buffer(), 69, 598, Static(), 69, 598, 192, 32));
}

TEST_F(PlayScreenTest, CountersShowTheBallWithItsCountOrTheEmptyPicture)
{
    Game.ColorCount = {3, 0, 12, 1, 0, 9};
    screen.RedrawPlayScreen();
    for (int i = 0; i < 6; ++i) {
        const int x = 69 + 32 * i;
        if (Game.ColorCount[i] == 0) {
            // Silhouette then picture: the mark where the silhouette is white, the background elsewhere.
            for (int y = 0; y < 32; ++y)
                for (int dx = 0; dx < 32; ++dx) {
                    const std::uint32_t expected = testsheet::InEmptyMark(dx, y)
                        ? testsheet::EmptyColor
                        : Static().Pixel(x + dx, 598 + y);
                    ASSERT_EQ(Buffer().Pixel(x + dx, 598 + y), expected) << i;
                }
        } else {
            // Row 599 near the top of the ball is clear of the digits, so it shows the colour of
            // the ball. The digits are then looked for as black pixels in the inner 24 x 24.
            EXPECT_EQ(Buffer().Pixel(x + 16, 599), BallColor(i)) << i;
            EXPECT_GT(CountColor(Buffer(), x + 4, 598 + 4, 24, 24, 0), 10) << i;
            EXPECT_EQ(CountColor(Buffer(), x, 598, 32, 3, 0), 0) << i;
        }
    }
}

TEST_F(PlayScreenTest, CountTextIsCentredOnTheBall)
{
    Game.ColorCount = {8, 0, 0, 0, 0, 0};
    screen.RedrawPlayScreen();
    // The start values lie outside the screen on the wrong sides, so if no black pixel is found,
    // right stays below left and the ASSERT fails before a middle is worked out.
    int left = 1000, right = -1;
    for (int y = 598; y < 630; ++y)
        for (int x = 69; x < 101; ++x)
            if (Buffer().Pixel(x, y) == 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left);
    // The ball covers columns 69..100, whose middle is 84.5. The margin of 2.5 allows for fonts
    // whose digits do not fill their width evenly.
    EXPECT_NEAR((left + right) / 2.0, 69 + 15.5, 2.5);
}

TEST_F(PlayScreenTest, StatusLineCentresTheScoreAndPutsTheChancesFlushRight)
{
    Game.Score = 0;
    Game.Chances = 3;
    screen.RedrawPlayScreen();
    const Bitmap::Font large{{}, 15, White};
    const int h = Bitmap::TextExtent(QStringLiteral("0"), large).height();
    int left = 1000, right = -1, rightmost = -1, lowest = -1;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 330; ++x) {
            if (Static().Pixel(x, y) != 0xffffffu)
                continue;
            lowest = std::max(lowest, y);
            // The score is looked for around the middle column, 165, and the chances from column
            // 280 on, so that the text of one does not count for the other.
            if (x >= 120 && x < 210) {
                left = std::min(left, x);
                right = std::max(right, x);
            } else if (x >= 280) {
                rightmost = std::max(rightmost, x);
            }
        }
    ASSERT_GE(right, left);
    EXPECT_NEAR((left + right) / 2.0, 165, 3);
    EXPECT_GE(rightmost, 320);
    EXPECT_GE(lowest, h - h / 4);  // the labels sit under the numbers
    // The status line belongs to both layers, so copying the background back over the buffer does
    // not wipe it out.
    EXPECT_TRUE(SameRegion(Buffer(), 0, 0, Static(), 0, 0, 330, 32));
}

TEST_F(PlayScreenTest, EraseBallRestoresOnlyInsideTheBallsOutline)
{
    screen.RedrawPlayScreen();
    screen.DrawBallAt(100, 100, 1);
    screen.DrawBallAt(120, 100, 4);  // overlaps the first
    const Bitmap before = Buffer();
    // EraseBall takes the centre of a ball, while DrawBallAt takes its top left corner: (136, 116)
    // is the second ball, drawn at (120, 100).
    screen.EraseBall(136, 116);
    for (int y = 90; y < 140; ++y)
        for (int x = 90; x < 160; ++x) {
            // Inside the circle the background returns, also where the first ball lay beneath. The
            // corners of the square are outside the circle and have to keep what they showed, or a
            // ball erased beside another would cut square bites out of it.
            const bool inside =
                x >= 120 && x < 152 && y >= 100 && y < 132 && testsheet::InCircle(x - 120, y - 100);
            ASSERT_EQ(Buffer().Pixel(x, y), inside ? Static().Pixel(x, y) : before.Pixel(x, y))
                << x << "," << y;
        }
    EXPECT_EQ(Buffer().Pixel(110, 116), BallColor(1));
}

TEST_F(PlayScreenTest, DrawShotDrawsTheBallThenTheGunOverIt)
{
    screen.RedrawPlayScreen();
    Bitmap frames;
    frames.SetSize(GunStripWidth, GunStripHeight);
    frames.FillRect(18 * 99, 0, 99, 99, 0);
    frames.FillRect(18 * 99, 99, 99, 99, 0x00ff00);
    Graphics.GunStrip = PackedBitmap(frames, GunSlotSize);
    tBall ball{.X = 200, .Y = 300, .Color = 3};
    screen.DrawShot(ball);
    EXPECT_EQ(Buffer().Pixel(200, 300), BallColor(3));
    // The silhouette is black and the picture green, so the gun keeps just the green part of what
    // lies under it. Finding that part of ball 0 here shows that the loaded ball was drawn first
    // and the gun over it.
    EXPECT_EQ(Buffer().Pixel(165, 545), BallColor(0) & 0x00ff00);

    Game.GameFinished = true;
    // Clears the gun drawn above from the buffer; otherwise it would still be there and the
    // comparison would fail although DrawShot left it out.
    screen.RestorePlayBuffer();
    screen.DrawShot(ball);
    EXPECT_TRUE(SameRegion(Buffer(), 0, 470, Static(), 0, 470, 330, 160));
}

TEST_F(PlayScreenTest, ViewCopiesTheGunSquareAndTheFieldBetweenLayers)
{
    screen.RedrawPlayScreen();
    screen.RestoreGunSquare();
    EXPECT_TRUE(SameRegion(Buffer(), 115, 496, Static(), 115, 496, 99, 99));

    screen.DrawBallAt(50, 200, 5);
    screen.KeepFieldInBackground();
    EXPECT_EQ(Static().Pixel(66, 216), BallColor(5));
    EXPECT_TRUE(SameRegion(Static(), 0, 0, Buffer(), 0, 0, 330, 464));
    // The copy stops at row 464. The gun's balls and the counters below must stay out of the
    // background, or erasing would bring old ones back.
    EXPECT_FALSE(SameRegion(Static(), 0, 464, Buffer(), 0, 464, 330, 166));
}

TEST_F(PlayScreenTest, DrawGameCopiesThePlayBufferToTheCorner)
{
    Bitmap target;
    target.SetSize(800, 600);
    // The top 15 rows fall off the target, so its row 0 shows row 15 of the buffer, and 600 of the
    // 630 rows fit. Columns 235..564 are covered and their neighbours stay white.
    screen.DrawGame(target, 235, -15, true);
    EXPECT_TRUE(SameRegion(target, 235, 0, Buffer(), 0, 15, 330, 600));
    EXPECT_EQ(target.Pixel(234, 10), 0xffffffu);
    EXPECT_EQ(target.Pixel(565, 10), 0xffffffu);
}

TEST_F(PlayScreenTest, DrawGameReportsTheRowsItChangedAndNothingWhenNothingChanged)
{
    Bitmap target;
    target.SetSize(330, 630);
    Damage changed;
    screen.DrawGame(target, 0, 0, true, &changed);
    EXPECT_FALSE(changed.Empty());
    // The same Damage object is used again and comes back empty, so each call replaces the report
    // instead of adding to it.
    screen.DrawGame(target, 0, 0, false, &changed);
    EXPECT_TRUE(changed.Empty());

    screen.DrawBallAt(100, 200, 4);
    screen.DrawGame(target, 0, 0, false, &changed);
    ASSERT_FALSE(changed.Empty());
    // The ball's picture is round: its corner rows may stay as they were.
    EXPECT_TRUE(QRect(100, 200, 32, 32).contains(changed.Bounds())) << changed.Bounds().y();
    EXPECT_TRUE(SameRegion(target, 0, 0, Buffer(), 0, 0, 330, 630));

    // The gun drawn again on itself changes no pixel and reports nothing.
    screen.DrawGun();
    // On a buffer that is still white here, (white | slot colour) & white is white, so the gun
    // leaves no row different.
    screen.DrawGame(target, 0, 0, false, &changed);
    EXPECT_TRUE(changed.Empty());

    // Whatever drew over the target in between is drawn over again.
    target.FillRect(0, 300, 330, 2, 0x123456);
    // The rows have to be found by comparing with what the target holds now. A record of the last
    // drawing would not know about the two rows painted over in between.
    screen.DrawGame(target, 0, 0, false, &changed);
    EXPECT_EQ(changed.Bounds(), QRect(0, 300, 330, 2));
    EXPECT_TRUE(SameRegion(target, 0, 0, Buffer(), 0, 0, 330, 630));
}

// Relative luminance of a colour, as contrast ratios of text are reckoned with.
double Luminance(std::uint32_t c)
{
    // Turns an sRGB channel into linear light, with the straight piece for values near black. 128
    // gives about 0.22, not 0.5. The weights below add up to 1, so white has a luminance of 1 and
    // black of 0.
    auto channel = [](std::uint32_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((c >> 16) & 0xff) + 0.7152 * channel((c >> 8) & 0xff) +
        0.0722 * channel(c & 0xff);
}

// The counts drawn on the game's own balls: every digit must read on every colour, that is, its strokes
// must stand out from what lies right around them as text should (4.5 : 1).
TEST_F(PlayScreenTest, CountsReadOnEachOfTheSixBalls)
{
    Graphics.SpriteSheet.SetImage(DrawSpriteSheet());
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const int x = 69 + 32 * i;
        Game.ColorCount = {};
        Game.ColorCount[i] = 48;
        screen.RedrawPlayScreen();
        // Where the strokes are: the count alone, light on black, in the counter's place.
        Bitmap strokes;
        // The mask has the size of the play buffer, so a position means the same pixel in both.
        strokes.SetSize(330, 630);
        strokes.FillRect(0, 0, 330, 630, Black);
        const Bitmap::Font font{{}, 15, White};
        const QSize size = Bitmap::TextExtent(QStringLiteral("48"), font);
        // The font and the centring have to match those of the counters, or the mask would sit
        // beside the digits and measure the ball instead.
        strokes.TextOut(x + (32 - size.width()) / 2, 598 + (32 - size.height()) / 2, QStringLiteral("48"),
                        font);
        // Smoothed edges are grey in the mask; from half strength on they count as part of a
        // stroke.
        auto stroke = [&](int px, int py) { return (strokes.Pixel(px, py) & 0xff) >= 128; };
        double inside = 0, around = 0;
        int inCount = 0, aroundCount = 0;
        for (int y = 598; y < 630; ++y)
            for (int px = x; px < x + 32; ++px) {
                const double l = Luminance(Buffer().Pixel(px, y));
                if (stroke(px, y)) {
                    inside += l;
                    ++inCount;
                    continue;
                }
                // A pixel that touches a stroke on any side or corner belongs to the ring around
                // it. The rest of the ball is left out, since the contrast at the edge decides
                // whether a digit can be read.
                bool next = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        next = next || stroke(px + dx, y + dy);
                if (next) {
                    around += l;
                    ++aroundCount;
                }
            }
        // Keeps the averages from dividing by zero, and keeps a mask that missed the digits from
        // passing unnoticed.
        ASSERT_GT(inCount, 20);
        ASSERT_GT(aroundCount, 20);
        inside /= inCount;
        around /= aroundCount;
        // The lighter value goes on top, so this works for light digits on dark and for dark on
        // light. White against black gives 1.05 / 0.05 = 21.
        EXPECT_GE((std::max(inside, around) + 0.05) / (std::min(inside, around) + 0.05), 4.5)
            << "strokes " << inside << ", around them " << around;
    }
}

}  // namespace

// After every step of a shot and of falling balls, drawing the gun and its balls again changes nothing:
// a step that leaves them out must find them as drawing them would make them, also where a falling
// ball crossed them and where the shot leaves the gun.
TEST_F(PlayScreenTest, AfterEveryStepTheGunStandsAsDrawingItAgainMakesIt)
{
    Bitmap frames;
    frames.SetSize(GunStripWidth, GunStripHeight);
    // Real turned frames are needed here: their black and white fill lets balls show beside the
    // barrel, which the full squares of the slot strip would not.
    BuildGunFrames(Graphics.SpriteSheet, frames);
    Graphics.GunStrip = PackedBitmap(frames, GunSlotSize);
    for (int column = 1; column <= 10; ++column)
        Game.Field[column][1] = {.Present = true, .Color = column % 6};
    screen.RedrawPlayScreen();
    screen.KeepFieldInBackground();
    // The balls start at columns 120 to 200, within the 115..213 of the gun square, each 17 rows
    // below the one before, so they cross the gun at different steps.
    for (int i = 0; i < 6; ++i)
        Game.FallingBalls.push_back(
            {.X = 120.0 + 16 * i, .Y = 330.0 + 17 * i, .DY = 1, .Present = true, .Color = i});
    Game.GunAngle = 80;
    play.Fire();
    Bitmap target;
    target.SetSize(330, 630);
    int steps = 0;
    // Runs until the shot has landed and the last ball is gone. The limit of 400 stops a play that
    // does not come to rest, and the check after the loop tells the two apart.
    for (; steps < 400 && (Game.ShotFlying() || !Game.FallingBalls.empty()); ++steps) {
        play.GameStep();
        screen.DrawGame(target, 0, 0, false);
        const Bitmap before = Buffer();
        // The balls come first and the gun over them; the other order would put the loaded ball on
        // top of the gun.
        screen.DrawGunBalls();
        screen.DrawGun();
        ASSERT_TRUE(SameRegion(Buffer(), 0, 0, before, 0, 0, 330, 630)) << "step " << steps;
    }
    EXPECT_LT(steps, 400);
}

// Counters drawn again from what they made before show what a screen drawing them for the first time
// shows, whatever changed: a count, the gun's ball that reaches into their place, the pictures, a
// count too long to be kept.
TEST_F(PlayScreenTest, CountersDrawnAgainShowWhatAFreshScreenShows)
{
    // The fresh screen gets copies of the pictures and the play but has drawn no counters yet, so
    // it has to make them all anew. A counter wrongly reused by the old screen then differs in
    // some pixel.
    const auto asFresh = [this] {
        QuietPlayScreen fresh;
        fresh.Graphics = Graphics;
        fresh.Game = Game;
        fresh.screen.RedrawPlayScreen();
        return SameRegion(Buffer(), 0, 0, fresh.Graphics.PlayBuffer, 0, 0, 330, 630);
    };
    screen.RedrawPlayScreen();
    EXPECT_TRUE(asFresh());
    // Nothing has changed since the first drawing, so this is the plain case of using the counters
    // again.
    screen.RedrawPlayScreen();
    EXPECT_TRUE(asFresh());
    Game.ColorCount[2] = 0;
    Game.ColorCount[4] = 123;
    screen.RedrawPlayScreen();
    EXPECT_TRUE(asFresh());
    Game.NextColor = 5;
    screen.RedrawPlayScreen();
    EXPECT_TRUE(asFresh());
    // The counts stay the same while the pictures change, so a counter kept by its number alone
    // would show the old ball.
    Graphics.SpriteSheet.SetImage(DrawSpriteSheet());
    screen.RedrawPlayScreen();
    EXPECT_TRUE(asFresh());
    Game.ColorCount[1] = 1000;
    screen.RedrawPlayScreen();
    EXPECT_TRUE(asFresh());
    // Going back to a short count shows that the long one left nothing behind that is taken for
    // the new number.
    Game.ColorCount[1] = 9;
    screen.RedrawPlayScreen();
    EXPECT_TRUE(asFresh());
}
