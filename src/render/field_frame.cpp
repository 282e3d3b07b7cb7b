// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "render/field_frame.h"

#include "platform/sheet_layout.h"

// Paints the back layer of the frame from the sheet; callers run it before DrawSideWalls, whose
// walls it would otherwise cover.
void DrawTiledBackground(Bitmap& target, const Bitmap& sheet, int lastTileRow,
                         std::initializer_list<int> barTops)
{
    // Columns start at x -27 through 325, so cut tiles fill both edges of the 330-pixel screen.
    for (int i = -1; i <= 10; ++i) {
        const int x = 32 * i + 5;
        for (int j = -2; j <= lastTileRow; ++j)
            target.Blt(x, 32 * j + 37, BackgroundTile.width, BackgroundTile.height, sheet, BackgroundTile.x,
                       BackgroundTile.y);
        // Bars come after their column's tiles, which would overwrite them.
        for (int y : barTops)
            target.Blt(x, y, BarPiece.width, BarPiece.height, sheet, BarPiece.x, BarPiece.y);
    }
}

void DrawSideWalls(Bitmap& target, const Bitmap& sheet)
{
    for (int k = 0; k < WallPieceCount; ++k) {
        // Stepping by the piece's own height stacks copies without gaps or overlap.
        const int y = WallPiece.height * k + TopBarY;
        target.Blt(LeftWallX, y, WallPiece.width, WallPiece.height, sheet, WallPiece.x, WallPiece.y);
        target.Blt(RightWallX, y, WallPiece.width, WallPiece.height, sheet, WallPiece.x, WallPiece.y);
    }
}
