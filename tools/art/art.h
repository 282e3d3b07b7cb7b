#pragma once

#include <QImage>

// The game's pictures, drawn by code so that the sprite sheet can be rebuilt at will.

constexpr int SheetWidth = 256;
constexpr int SheetHeight = 432;
constexpr int GunArtSize = 99;
// The gun's AND art lies at (GunArtX, 32), its silhouette at (GunArtX, 131).
constexpr int GunArtX = SheetWidth - GunArtSize;
constexpr int GunPivot = 49;  // the gun turns about this pixel of its square
constexpr int TitleX = 0;
constexpr int TitleY = SheetHeight - 100;  // 200 x 100 title picture

// The sprite sheet "new.bmp": balls, masks, bar, wall, background, pusher, marks, menu element looks,
// gun and title, each at its fixed place. Format_RGB32; the same pixels on every call.
QImage DrawSpriteSheet();

// The program's icon, size x size, on a transparent background.
QImage DrawProgramIcon(int size);
