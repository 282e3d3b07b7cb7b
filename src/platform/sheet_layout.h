// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <cstdint>

// Where everything lies: the 330 x 630 picture of every screen, its walls and
// bars, and the places of the pictures on the sprite sheet. The art tool draws
// the sheet from these same numbers. Plain values only, so any part may use it.

constexpr int ScreenWidth = 330;
constexpr int ScreenHeight = 630;

constexpr std::uint32_t Black = 0x000000;  // also the key colour of every keyed copy
constexpr std::uint32_t White = 0xffffff;
// Texts set against an edge of the picture keep this many pixels clear of it, so none looks cut off.
constexpr int EdgeMargin = 2;

// The frame around the field: a bar across the top and one near the bottom, a wall on either side.
constexpr int TopBarY = 32;
constexpr int BottomBarY = 561;
constexpr int BarHeight = 5;
constexpr int LeftWallX = 0;
constexpr int RightWallX = 325;
constexpr int WallWidth = 5;
constexpr int WallPieceCount = 178;  // 3-pixel pieces from the top bar down to y 565

struct SheetRect {
    int x;
    int y;
    int width;
    int height;
};

constexpr int SheetWidth = 256;
constexpr int SheetHeight = 432;
constexpr int BallSize = 32;

// Ball pictures on black, colours 0..5 side by side, then the picture of the random colour.
constexpr SheetRect BallPicture(int color) { return {BallSize * color, 0, BallSize, BallSize}; }
constexpr SheetRect RandomBallPicture{192, 0, BallSize, BallSize};
constexpr SheetRect ColorStrip{0, 0, 224, BallSize};  // the six balls and the random one
constexpr SheetRect BallMask{0, 32, BallSize, BallSize};
constexpr SheetRect BarPiece{32, 32, 32, BarHeight};
constexpr SheetRect WallPiece{64, 32, WallWidth, 3};  // its top row is also the pusher's rod
constexpr SheetRect BackgroundTile{0, 64, BallSize, BallSize};
constexpr SheetRect PusherPlate{32, 64, 32, 5};
// Two-part pictures: the picture on white (ANDed) above its silhouette on black (ORed).
constexpr SheetRect EmptyMarkPicture{0, 96, BallSize, BallSize};
constexpr SheetRect EmptyMarkSilhouette{0, 128, BallSize, BallSize};
constexpr SheetRect LineMarkPicture{32, 96, BallSize, BallSize};
constexpr SheetRect LineMarkSilhouette{32, 128, BallSize, BallSize};
// The menu element's three looks, stacked downwards.
constexpr int MenuElementWidth = 140;
constexpr int MenuElementHeight = 54;
constexpr SheetRect MenuElementNormal{0, 160, MenuElementWidth, MenuElementHeight};
constexpr int GunArtSize = 99;
// The gun's AND art lies at (GunArtX, 32), its silhouette right below it.
constexpr int GunArtX = SheetWidth - GunArtSize;
constexpr int GunArtY = 32;
constexpr int GunPivot = 49;  // the gun turns about this pixel of its square
constexpr SheetRect Title{0, SheetHeight - 100, 200, 100};
