// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/packed_bitmap.h"
#include "platform/sheet_layout.h"

class DataFolders;
class Prompts;

// The four bitmaps of the play screen.
struct PlayGraphicsState {
    Bitmap PlayBuffer;   // 330 x 630, what goes to the window
    Bitmap SpriteSheet;  // "new.bmp"
    // 3465 x 198, "gun.bmp": kept packed in bands of one row of slots, the silhouettes in a bit a
    // pixel; the play screen unpacks the slot it shows.
    PackedBitmap GunStrip;
    Bitmap StaticLayer;  // 362 x 630; columns 330..361 are scratch
};

// Gun frames: two rows of 35 square slots, silhouettes (OR art) above, pictures (AND art) below.
// Slot k shows the gun aimed at 5k degrees.
constexpr int GunSlotSize = 99;
constexpr int GunSlotCount = 35;
constexpr int GunStripWidth = GunSlotSize * GunSlotCount;  // 3465
constexpr int GunStripHeight = 2 * GunSlotSize;            // 198

// The smallest sprite sheet that holds every region apart.
constexpr int MinSheetWidth = 239;
constexpr int MinSheetHeight = 422;

enum class BuildResult {
    Done,          // pictures loaded, gun frames read or built
    SheetMissing,  // "new.bmp" is missing: reported, the program goes on without pictures
    Failed,        // a picture could not be read or "gun.bmp" not written: reported, try again later
};

// Sizes the play buffer and the static layer, white, unless they are sized already. A play's
// pictures take room only from the first play on, not while the menus or the editor are all that
// was shown.
void EnsurePlayPictures(PlayGraphicsState& graphics);

// Loads into graphics "new.bmp" and "gun.bmp" from the current folder or else the installed data folder, building the
// gun frames and writing them to the current folder when "gun.bmp" is missing. Failures are shown in a
// message box of prompts.
BuildResult BuildGraphics(PlayGraphicsState& graphics, Prompts& prompts, const DataFolders& data);

// Makes dest a copy of src with the region (x0, y0)..(x0 + w, y0 + h), corners
// inclusive, turned counter-clockwise on screen by angle degrees about its centre.
void RotateRegion(Bitmap& dest, const Bitmap& src, int x0, int y0, int w, int h, double angle,
                  std::uint32_t fill);

// Fills slots 1..34 of strip (already 3465 x 198) from the gun art at the right edge of sheet,
// which must be at least 99 x 230. Slot 0 is left as it is.
void BuildGunFrames(const Bitmap& sheet, Bitmap& strip);

// Reads "new.bmp" again, as the editor does on every load. A missing file is reported and leaves the
// sheet empty; one that cannot be read is reported and the sheet in use stays.
void ReloadSpriteSheet(PlayGraphicsState& graphics, Prompts& prompts, const DataFolders& data);
