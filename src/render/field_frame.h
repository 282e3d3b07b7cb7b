// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <initializer_list>

#include "platform/bitmap.h"

// The frame the play and editor screens share: tiled background, bars and side walls.

// Tiles columns -1..10 from tile row -2 down to lastTileRow (tile row j starts at y 32j + 37), then the
// bars at barTops across each column.
void DrawTiledBackground(Bitmap& target, const Bitmap& sheet, int lastTileRow,
                         std::initializer_list<int> barTops);

// The two side walls from the top bar down to y 565.
void DrawSideWalls(Bitmap& target, const Bitmap& sheet);
