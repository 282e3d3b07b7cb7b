// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <array>
#include <optional>

#include <QString>

#include "platform/bitmap.h"
#include "platform/file_names.h"
#include "platform/sheet_layout.h"
#include "platform/sheet_file.h"

// One element of the in-window menu. The hit area includes Right and Bottom.
struct tElement {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    QString Caption;

    bool operator==(const tElement&) const = default;
};

constexpr int MenuCapacity = 7;
constexpr int MenuScreenWidth = ScreenWidth;
constexpr int MenuScreenHeight = ScreenHeight;

// The looks of an element; each is a picture of its own in the sprite sheet, stacked downwards.
enum MenuLook { LookNormal = 0, LookHover = 1, LookPressed = 2 };

// The sprite sheet, read by a name relative to the current folder.
inline const QString& MenuSheetFileName = SheetFileName;

class DataFolders;
class Prompts;

struct MenuState {
    // The sheet is looked for in the current folder, then in data's; a failure to read it is told through
    // prompts.
    MenuState(Prompts& prompts, const DataFolders& data) : prompts_(prompts), data_(data) {}

    std::array<tElement, MenuCapacity> MenuItems{};
    int MenuCount = 0;
    int ItemWidth = 0;
    int ItemHeight = 0;
    int SpriteX = 0;
    int SpriteY = 0;
    Bitmap MenuBitmap;  // the composed menu screen; empty while no menu is in front
    Bitmap MenuSheet;   // "new.bmp" as last read; empty while it cannot be read
    // The file the sheet was last read from, and whether that read worked: an unchanged
    // file is not decoded again, a changed, replaced or deleted one is noticed at once.
    std::optional<FileIdentity> SheetIdentity;
    bool SheetValid = false;
    bool SheetFailureReported = false;
    int SheetReads = 0;  // counts the reads of the sheet, good or bad

    // What the last composition was made of: the same again gives the same
    // picture, so it is not drawn anew.
    struct Composition {
        std::array<tElement, MenuCapacity> items;
        int count = -1;
        int itemWidth = 0, itemHeight = 0, spriteX = 0, spriteY = 0;
        int hoverItem = -1;
        bool mouseHeld = false;
        int sheetReads = -1;
        bool operator==(const Composition&) const = default;
    };
    Composition Composed;

    void MenuLayout(int areaTop, int areaWidth, int itemW, int itemH, int gap, int sprX, int sprY);
    // The layout every menu of the game uses.
    void StandardMenuLayout();
    // False, changing nothing, when all seven elements have captions.
    bool MenuAdd(const QString& text);
    // The element whose rectangle holds the point, or -1.
    int MenuItemAt(int x, int y) const;
    bool ItemContains(int x, int y, int i) const;
    bool ElementExists(int i) const;
    // Draws element i in the given look; false, drawing nothing, for an element that does not exist.
    bool DrawMenuItem(int i, int look, Bitmap& target, const Bitmap& sheet, const Bitmap::Font& font) const;

    // Brings MenuSheet up to date with "new.bmp" in the current folder; false while it cannot be
    // read. A failed read is reported once, and again only after the file has been read successfully.
    bool RefreshMenuSheet();
    // Composes the menu screen and copies it to target at (x, y).
    void DrawMenuScreen(Bitmap& target, int x, int y, int hoverItem, bool mouseHeld,
                        Damage* changed = nullptr);

private:
    void ReportSheetFailure(const QString& reason) const;

    Prompts& prompts_;
    const DataFolders& data_;
};
