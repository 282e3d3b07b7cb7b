// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include "platform/sheet_layout.h"

#include <QImage>

// The game's pictures, drawn by code so that the sprite sheet can be rebuilt at will.
// Their places on the sheet are the ones the drawing code reads (platform/sheet_layout.h).

constexpr int TitleX = Title.x;
constexpr int TitleY = Title.y;

// The sprite sheet "new.bmp": balls, masks, bar, wall, background, pusher, marks, menu element looks,
// gun and title, each at its fixed place. Format_RGB32; the same pixels on every call.
QImage DrawSpriteSheet();

// The program's icon, size x size, on a transparent background.
QImage DrawProgramIcon(int size);

// The editor palette's five tool pictures, on black: line, circle, filled circle, fill and brush.
constexpr int ToolPictureSize = 20;
enum ToolPicture { ToolLine = 0, ToolCircle = 1, ToolDisc = 2, ToolFill = 3, ToolBrush = 4 };
QImage DrawToolPicture(int tool);
