// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "tools/art/art.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Checks the pictures that DrawSpriteSheet and DrawProgramIcon make, mostly pixel by pixel. The
// sheet is drawn on first use and then shared read-only by the tests, which reach it through At or
// Sheet, so their order does not matter. The parameterized fixtures repeat one check over several
// balls, regions or picture pairs. The ball mask at (0, 32) is the common reference: it decides
// which pixels count as ball in the shape, colour and gun cover tests.
const QImage& Sheet()
{
    static const QImage sheet = DrawSpriteSheet();
    return sheet;
}

// Drops the alpha byte, so that only the colour takes part in comparisons.
QRgb At(int x, int y) { return Sheet().pixel(x, y) & 0xffffff; }

// Masks again because it also receives raw pixels, such as those of the turned gun, whose alpha
// byte is set.
bool IsBlack(QRgb c) { return (c & 0xffffff) == 0; }
bool IsWhite(QRgb c) { return (c & 0xffffff) == 0xffffff; }

// The weights add up to 1, so a grey of value v gives v and the result stays within 0 to 255.
double Luma(QRgb c) { return 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c); }

struct Region {
    const char* name;
    int x, y, width, height;
};

// The turn that the game gives the gun art for slot k, nearest source pixel, halves to even.
QImage TurnGunSilhouette(double degrees)
{
    const double a = degrees / 180 * 3.14159265358979323846;
    const double c = std::cos(a), s = std::sin(a);
    QImage out(GunArtSize, GunArtSize, QImage::Format_RGB32);
    for (int y = 0; y < GunArtSize; ++y)
        for (int x = 0; x < GunArtSize; ++x) {
            // Goes over the target pixels and looks up the source of each, which leaves no holes.
            // At 90 degrees the pixel ten above the pivot is read from ten to its right, so
            // positive degrees turn the art counterclockwise.
            const double u = x - GunPivot, v = y - GunPivot;
            // nearbyint follows the current rounding mode; the default one takes 2.5 to 2 and 3.5
            // to 4.
            const int sx = static_cast<int>(std::nearbyint(u * c - v * s + GunPivot));
            const int sy = static_cast<int>(std::nearbyint(u * s + v * c + GunPivot));
            // Pixels turned in from beyond the art become black, which counts as no gun.
            const bool inside = sx >= 0 && sx < GunArtSize && sy >= 0 && sy < GunArtSize;
            out.setPixel(x, y, inside ? Sheet().pixel(GunArtX + sx, 131 + sy) : qRgb(0, 0, 0));
        }
    return out;
}

}  // namespace

TEST(SpriteSheet, HasTheSizeThatPutsTheGunAndTitleAtTheirPlaces)
{
    EXPECT_EQ(Sheet().width(), 256);
    EXPECT_EQ(Sheet().height(), 432);
    EXPECT_EQ(Sheet().format(), QImage::Format_RGB32);
    EXPECT_EQ(GunArtX, 157);
    // The title picture is 100 rows high, so 332 + 100 ends exactly at the sheet's height of 432.
    EXPECT_EQ(TitleY, 332);
}

TEST(SpriteSheet, DrawingTwiceGivesTheSamePixels)
{
    // Both sides are drawn afresh instead of using the shared sheet, so a result that varied from
    // call to call would show up.
    EXPECT_EQ(DrawSpriteSheet(), DrawSpriteSheet());
    EXPECT_EQ(DrawProgramIcon(48), DrawProgramIcon(48));
}

TEST(SpriteSheet, BallMaskIsPureWhiteOnPureBlackInTheShapeOfABall)
{
    int white = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb c = At(x, 32 + y);
            ASSERT_TRUE(IsWhite(c) || IsBlack(c)) << x << "," << y;
            white += IsWhite(c);
        }
    EXPECT_TRUE(IsWhite(At(16, 48)));
    EXPECT_TRUE(IsBlack(At(0, 32)) && IsBlack(At(31, 32)) && IsBlack(At(0, 63)) && IsBlack(At(31, 63)));
    // A disc of radius 16 covers about 804 pixels.
    EXPECT_NEAR(white, 804, 40);
}

class BallPictureTest : public testing::TestWithParam<int> {};

// The key colour must neither punch holes into a ball nor leave a fringe that the mask does not restore.
TEST_P(BallPictureTest, IsPureBlackExactlyOutsideTheBallMask)
{
    // Ball pictures stand side by side in the top row, 32 pixels each: ball 4 starts at x = 128.
    const int left = 32 * GetParam();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            EXPECT_EQ(IsBlack(At(left + x, y)), IsBlack(At(x, 32 + y))) << "pixel " << x << "," << y;
}

// Covers pictures 0 to 6, while the colour tests further down use only 0 to 5.
INSTANTIATE_TEST_SUITE_P(AllColoursAndRandom, BallPictureTest, testing::Range(0, 7));

struct Rgb {
    double r, g, b;
};

// Undoes the sRGB curve, since averages and vision matrices only hold for linear light. A value of
// 128 becomes about 0.216, not 0.5.
double ToLinear(int v)
{
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double ToDisplay(double c)
{
    // The vision matrices have negative entries, so a mixed channel can leave the range 0 to 1.
    c = std::clamp(c, 0.0, 1.0);
    return 255 * (c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055);
}

// The average colour of ball c as seen through a 3 x 3 colour-vision matrix (linear light).
Rgb SeenBall(int colour, const std::array<double, 9>& m)
{
    Rgb sum{0, 0, 0};
    int count = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (!IsBlack(At(x, 32 + y))) {
                const QRgb p = At(32 * colour + x, y);
                const double r = ToLinear(qRed(p)), g = ToLinear(qGreen(p)), b = ToLinear(qBlue(p));
                sum.r += m[0] * r + m[1] * g + m[2] * b;
                sum.g += m[3] * r + m[4] * g + m[5] * b;
                sum.b += m[6] * r + m[7] * g + m[8] * b;
                ++count;
            }
    // Converted back only after averaging, because the display curve is not linear. The division
    // needs at least one white pixel in the mask.
    return {ToDisplay(sum.r / count), ToDisplay(sum.g / count), ToDisplay(sum.b / count)};
}

// Straight-line distance in display units: (0, 0, 0) and (30, 40, 0) are 50 apart.
double Distance(const Rgb& a, const Rgb& b) { return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b); }

// Full-strength simulations of the red-green deficiencies (Machado, Oliveira and Fernandes, 2009).
const std::array<double, 9> NormalVision = {1, 0, 0, 0, 1, 0, 0, 0, 1};
// Stored row by row, one row per output channel. Each row adds up to 1 within rounding, so greys
// stay grey.
const std::array<double, 9> Deuteranopia = {0.367322, 0.860646,  -0.227968, 0.280085, 0.672501,
                                            0.047413, -0.011820, 0.042940,  0.968881};
const std::array<double, 9> Protanopia = {0.152286, 1.052583,  -0.204868, 0.114503, 0.786281,
                                          0.099216, -0.003882, -0.048116, 1.051998};

class BallColours : public testing::TestWithParam<std::array<double, 9>> {};

TEST_P(BallColours, StayApartForRedGreenDeficientEyes)
{
    std::vector<Rgb> seen;
    for (int c = 0; c < 6; ++c)
        seen.push_back(SeenBall(c, GetParam()));
    // Compares each of the 15 pairs once; one pair that is too close fails the test for that kind
    // of vision.
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b)
            EXPECT_GE(Distance(seen[a], seen[b]), 45.0) << "colours " << a << " and " << b;
}

INSTANTIATE_TEST_SUITE_P(Vision, BallColours, testing::Values(NormalVision, Deuteranopia, Protanopia));

TEST(SpriteSheet, RedAndGreenBallsDifferInLightness)
{
    const Rgb red = SeenBall(4, NormalVision);
    const Rgb green = SeenBall(2, NormalVision);
    const auto luma = [](const Rgb& c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; };
    // The difference is signed: green has to be the lighter of the two, not merely different.
    EXPECT_GE(luma(green) - luma(red), 40.0);
}

class StaticPiece : public testing::TestWithParam<Region> {};

// The play screen restores these through a colour-keyed copy, which skips pure black.
TEST_P(StaticPiece, HasNoPureBlack)
{
    const Region r = GetParam();
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            EXPECT_FALSE(IsBlack(At(r.x + x, r.y + y))) << r.name << " pixel " << x << "," << y;
}

// The lambda turns the region's name into the test's suffix, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Pieces, StaticPiece,
                         testing::Values(Region{"background", 0, 64, 32, 32}, Region{"bar", 32, 32, 32, 5},
                                         Region{"wall", 64, 32, 5, 3}, Region{"pusher", 32, 64, 32, 5}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SpriteSheet, BackgroundTileJoinsItselfWithoutASeam)
{
    // Across the seam neighbours may differ no more than neighbours inside the tile do.
    int inner = 0;
    // Finds the largest step in blue between direct neighbours. The first line measures along
    // rows; the second swaps the roles of x and y to measure along columns.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x + 1 < 32; ++x) {
            inner = std::max(inner, std::abs(qBlue(At(x, 64 + y)) - qBlue(At(x + 1, 64 + y))));
            inner = std::max(inner, std::abs(qBlue(At(y, 64 + x)) - qBlue(At(y, 64 + x + 1))));
        }
    for (int i = 0; i < 32; ++i) {
        // Column 31 meets column 0 of the next tile, and row 95 meets row 64, so these are the
        // pairs that touch when the tile repeats.
        EXPECT_LE(std::abs(qBlue(At(0, 64 + i)) - qBlue(At(31, 64 + i))), inner) << "row " << i;
        EXPECT_LE(std::abs(qBlue(At(i, 64)) - qBlue(At(i, 95))), inner) << "column " << i;
    }
}

// Places of a picture on white and of its silhouette on the sheet; both are size pixels wide and
// high.
struct Pair {
    const char* name;
    int andX, andY, orX, orY, size;
};

class OrAndPair : public testing::TestWithParam<Pair> {};

TEST_P(OrAndPair, SilhouetteIsWhiteExactlyWhereThePictureIsNotWhite)
{
    const Pair p = GetParam();
    int shown = 0;
    for (int y = 0; y < p.size; ++y)
        for (int x = 0; x < p.size; ++x) {
            const QRgb art = At(p.andX + x, p.andY + y);
            const QRgb silhouette = At(p.orX + x, p.orY + y);
            ASSERT_TRUE(IsWhite(silhouette) || IsBlack(silhouette)) << p.name << " " << x << "," << y;
            EXPECT_EQ(IsWhite(silhouette), !IsWhite(art)) << p.name << " pixel " << x << "," << y;
            shown += !IsWhite(art);
        }
    // Without a minimum, an all-white picture with an all-black silhouette would pass.
    EXPECT_GT(shown, 30) << p.name;
}

INSTANTIATE_TEST_SUITE_P(Pictures, OrAndPair,
                         testing::Values(Pair{"empty", 0, 96, 0, 128, 32},
                                         Pair{"lineStart", 32, 96, 32, 128, 32},
                                         Pair{"gun", GunArtX, 32, GunArtX, 131, GunArtSize}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(GunArt, PivotLiesOnTheGunAndTheBarrelPointsUp)
{
    // Reads the silhouette instead of the art, so white means gun. The mirror loop below reaches
    // columns 0 to 2 * GunPivot, which must lie inside the art.
    const auto onGun = [](int x, int y) { return IsWhite(At(GunArtX + x, 131 + y)); };
    EXPECT_TRUE(onGun(GunPivot, GunPivot));
    EXPECT_TRUE(onGun(GunPivot, 6));
    EXPECT_FALSE(onGun(GunPivot, 92));
    // Symmetric about the pivot's column, so that straight up is straight up.
    for (int y = 0; y < GunArtSize; ++y)
        for (int d = 1; d <= GunPivot; ++d)
            EXPECT_EQ(onGun(GunPivot - d, y), onGun(GunPivot + d, y)) << d << "," << y;
}

TEST(GunArt, StaysInsideTheCircleThatTurningKeeps)
{
    // A pixel no farther than GunPivot from the pivot stays within 0 to 2 * GunPivot on both axes
    // at any turn, so no part of the gun is cut off.
    for (int y = 0; y < GunArtSize; ++y)
        for (int x = 0; x < GunArtSize; ++x)
            if (IsWhite(At(GunArtX + x, 131 + y))) {
                EXPECT_LE(std::hypot(x - GunPivot, y - GunPivot), GunPivot) << x << "," << y;
            }
}

// The loaded ball is drawn under the gun, centred one pixel right of the pivot; at every angle the game
// draws, the gun may cover only a sliver of it.
TEST(GunArt, LeavesTheLoadedBallInViewAtEveryAngle)
{
    for (int slot = 2; slot <= 34; ++slot) {
        // Slots 2 to 34 give turns from 80 down to -80 degrees; slot 18 leaves the art upright.
        const QImage turned = TurnGunSilhouette(90 - 5 * slot);
        int ball = 0;
        int covered = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (IsWhite(At(x, 32 + y))) {
                    ++ball;
                    // The offsets put the mask's pixel (16, 16) on GunPivot + 1, GunPivot.
                    covered += IsWhite(turned.pixel(GunPivot - 15 + x, GunPivot - 16 + y));
                }
        // Less than a twentieth may be covered, tested without division: of 804 ball pixels, 40
        // pass (800) and 41 fail (820).
        EXPECT_LT(covered * 20, ball) << "slot " << slot << ": " << covered << " of " << ball;
    }
}

TEST(MenuElement, ThreeLooksWithALightMiddleForBlackCaptions)
{
    std::vector<QImage> looks;
    for (int look = 0; look < 3; ++look) {
        // The looks are stacked from row 160, each 54 rows high.
        const QImage picture = Sheet().copy(0, 160 + 54 * look, 140, 54);
        double sum = 0;
        int count = 0;
        // Samples only the inner 100 by 20 pixels, so the border does not affect the average.
        for (int y = 17; y < 37; ++y)
            for (int x = 20; x < 120; ++x) {
                sum += Luma(picture.pixel(x, y));
                ++count;
            }
        EXPECT_GE(sum / count, 150) << "look " << look;
        for (const QImage& other : looks)
            EXPECT_NE(picture, other) << "look " << look;
        // Added after the comparison, so a look is never compared with itself.
        looks.push_back(picture);
    }
}

TEST(TitlePicture, ShowsBrightLettersOnBlack)
{
    int bright = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            bright += Luma(At(TitleX + x, TitleY + y)) > 128;
    // Asks for more than 1000 of the 20000 pixels, a twentieth of the area.
    EXPECT_GT(bright, 1000);
    EXPECT_TRUE(IsBlack(At(TitleX, TitleY)));
    EXPECT_TRUE(IsBlack(At(TitleX + 199, TitleY + 99)));
}

TEST(ProgramIcon, IsABallClusterOnTransparency)
{
    for (const int size : {16, 32, 64, 256}) {
        const QImage icon = DrawProgramIcon(size);
        ASSERT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
        // A point in the upper middle, for example (8, 5) at size 16, has to be fully opaque.
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 3)), 255) << size;
    }
    // Size 0 may give a null image or one with an empty size.
    EXPECT_TRUE(DrawProgramIcon(0).isNull() || DrawProgramIcon(0).size().isEmpty());
}
