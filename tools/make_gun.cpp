// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// Builds the gun frames from a sprite sheet, as the game does when it finds no "gun.bmp":
// make_gun <sheet.bmp> <gun.bmp>. An installed game reads the strip ready and never writes it.
#include "render/play_graphics_state.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_gun <sheet.bmp> <gun.bmp>\n");
        return 2;
    }
    const QString sheetPath = QString::fromLocal8Bit(argv[1]);
    const QString stripPath = QString::fromLocal8Bit(argv[2]);
    Bitmap sheet;
    QString why;
    if (!sheet.LoadBmp(sheetPath, &why)) {
        std::fprintf(stderr, "make_gun: cannot read %s: %s\n", qPrintable(sheetPath), qPrintable(why));
        return 1;
    }
    if (sheet.Width() < MinSheetWidth || sheet.Height() < MinSheetHeight) {
        std::fprintf(stderr, "make_gun: %s is %d x %d, smaller than %d x %d\n", qPrintable(sheetPath),
                     sheet.Width(), sheet.Height(), MinSheetWidth, MinSheetHeight);
        return 1;
    }
    Bitmap strip;
    strip.SetSize(GunStripWidth, GunStripHeight);
    BuildGunFrames(sheet, strip);
    if (!strip.SaveBmp(stripPath, &why)) {
        std::fprintf(stderr, "make_gun: cannot write %s: %s\n", qPrintable(stripPath), qPrintable(why));
        return 1;
    }
    return 0;
}
