// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <cstdint>

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include "platform/bitmap.h"
#include "support/fake_prompts.h"

// A small sprite sheet drawn cell by cell, with a distinct colour or pattern in every region
// the play and editor screens take pictures from. None of its pictures uses pure black inside.
namespace testsheet {

constexpr int Width = 239;
constexpr int Height = 422;
constexpr int GunLeft = Width - 99;

constexpr std::uint32_t BallColor(int c) { return 0x102030u + 0x200000u * static_cast<std::uint32_t>(c); }
constexpr std::uint32_t BarColor = 0x404080;
constexpr std::uint32_t WallColor = 0x808040;
constexpr std::uint32_t RodColor = 0x80a040;
constexpr std::uint32_t PlateColor = 0x30c030;
constexpr std::uint32_t EmptyColor = 0x606060;
// The line mark's two layers are not each other's negative, so that a mark drawn in the wrong way or
// order shows: where the cross is, the screen must read (destination | silhouette) & picture.
constexpr std::uint32_t LineSilhouetteColor = 0x30c0a0;
constexpr std::uint32_t LinePictureColor = 0xf0b068;

// Background: a pattern that shows where each tile starts.
inline std::uint32_t TileColor(int x, int y)
{
    return 0x200000u | static_cast<std::uint32_t>(x) << 10 | static_cast<std::uint32_t>(y + 1);
}

inline bool InCircle(int x, int y)
{
    return (x - 15.5) * (x - 15.5) + (y - 15.5) * (y - 15.5) <= 15.5 * 15.5;
}
inline bool InEmptyMark(int x, int y) { return x >= 8 && x < 24 && y >= 8 && y < 24; }
inline bool InLineMark(int x, int y)
{
    return (x >= 14 && x < 18 && y >= 10 && y < 22) || (y >= 14 && y < 18 && x >= 10 && x < 22);
}

// The gun: a round base about the pivot (49, 49) and a barrel pointing up, in a
// colour that changes with the position so that any misplaced pixel shows.
inline bool InGun(int x, int y)
{
    const bool base = (x - 49) * (x - 49) + (y - 49) * (y - 49) <= 18 * 18;
    const bool barrel = x >= 45 && x <= 53 && y >= 4 && y <= 49;
    return base || barrel;
}
inline std::uint32_t GunColor(int x, int y)
{
    return 0x400000u | static_cast<std::uint32_t>(x + 1) << 8 | static_cast<std::uint32_t>(y + 1);
}

inline Bitmap Make(std::uint32_t gunTint = 0)
{
    Bitmap sheet;
    sheet.SetSize(Width, Height);
    sheet.FillRect(0, 0, Width, Height, 0x123456);
    for (int c = 0; c < 7; ++c)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                sheet.SetPixel(32 * c + x, y, InCircle(x, y) ? BallColor(c) : 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            sheet.SetPixel(x, 32 + y, InCircle(x, y) ? 0xffffff : 0);
            sheet.SetPixel(x, 64 + y, TileColor(x, y));
            sheet.SetPixel(x, 96 + y, InEmptyMark(x, y) ? EmptyColor : 0xffffff);
            sheet.SetPixel(x, 128 + y, InEmptyMark(x, y) ? 0xffffff : 0);
            sheet.SetPixel(32 + x, 96 + y, InLineMark(x, y) ? LinePictureColor : 0xffffff);
            sheet.SetPixel(32 + x, 128 + y, InLineMark(x, y) ? LineSilhouetteColor : 0);
        }
    sheet.FillRect(32, 32, 32, 5, BarColor);
    sheet.FillRect(64, 32, 5, 3, WallColor);
    sheet.FillRect(64, 32, 5, 1, RodColor);
    sheet.FillRect(32, 64, 32, 5, PlateColor);
    for (int y = 0; y < 99; ++y)
        for (int x = 0; x < 99; ++x) {
            sheet.SetPixel(GunLeft + x, 32 + y, InGun(x, y) ? (GunColor(x, y) ^ gunTint) : 0xffffff);
            sheet.SetPixel(GunLeft + x, 131 + y, InGun(x, y) ? 0xffffff : 0);
        }
    return sheet;
}

}  // namespace testsheet

// Whether the w x h pixels at (ax, ay) of a equal those at (bx, by) of b.
inline bool SameRegion(const Bitmap& a, int ax, int ay, const Bitmap& b, int bx, int by, int w, int h)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (a.Pixel(ax + x, ay + y) != b.Pixel(bx + x, by + y))
                return false;
    return true;
}

// Works in a fresh temporary folder as the current folder, and goes back afterwards.
class InTemporaryFolder {
public:
    InTemporaryFolder() : previous_(QDir::currentPath()) { QDir::setCurrent(folder_.path()); }
    ~InTemporaryFolder() { QDir::setCurrent(previous_); }
    QString Path() const { return folder_.path(); }
    QStringList Files() const { return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden); }

private:
    QTemporaryDir folder_;
    QString previous_;
};
