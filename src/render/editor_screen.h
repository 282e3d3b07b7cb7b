// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <cstdint>

#include <QString>

#include "platform/bitmap.h"

class MapEditor;
struct PlayGraphicsState;

// The editor screen: background, bars and walls as on the play screen, and every cell of the editing
// field as its ball or a faint empty mark, with the start of a pending line marked.
struct EditorScreenState {
    Bitmap EditorBitmap;  // 0 x 0 until the editor's first load sizes it to 330 x 630
    // A short note to the map maker, one line or two split by '\n', in the white band below the
    // tiles (a test play's outcome); empty leaves the band plain.
    QString Note;
    // What the last composition was made of; the same again would draw the same picture.
    std::uint64_t composedRevision = 0;
    std::uint64_t composedSheet = 0;
    std::uint64_t composedBitmap = 0;
    QString composedNote;
    bool composed = false;

    // Gives EditorBitmap its size (white) for a new load.
    void SizeEditorBitmap();

    // Draws the editor screen into EditorBitmap from the editor's field and the play's sprite sheet.
    // Without a sprite sheet a plain stand-in keeps the screen readable.
    void ComposeEditor(const MapEditor& editor, const PlayGraphicsState& graphics);

    // Composes the screen when redraw asks for it and anything shown has changed, then copies it to
    // target at (x, y); changed gets the parts of target that differ from before.
    void DrawEditor(const MapEditor& editor, const PlayGraphicsState& graphics, Bitmap& target, int x, int y,
                    bool redraw, Damage* changed = nullptr);

    // The pieces from sheet, each at the top-left pixel of a cell's 32 x 32 picture.
    void DrawEditorBall(const Bitmap& sheet, int x, int y, int color);
    void DrawEmptyMark(const Bitmap& sheet, int x, int y);
    void DrawLineMark(const Bitmap& sheet, int x, int y);
};

// The band below the tiles that the note is written in: the rest of the picture, y 581 to 629.
constexpr int NoteBandTop = 581;

// The pictures the editor draws with: the sprite sheet, or the stand-in while the sheet is empty.
const Bitmap& EditorSheet(const PlayGraphicsState& graphics);
