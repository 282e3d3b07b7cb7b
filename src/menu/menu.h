#pragma once

#include <array>

#include <QString>

#include "bitmap.h"

// One element of the in-window menu.
struct tElement {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    QString Caption;
};

constexpr int MenuCapacity = 7;

struct MenuState {
    std::array<tElement, MenuCapacity> MenuItems{};
    int MenuCount = 0;
    int ItemWidth = 0;
    int ItemHeight = 0;
    int SpriteX = 0;
    int SpriteY = 0;
    Bitmap MenuBitmap;  // the composed menu screen
    Bitmap MenuSheet;   // "new.bmp", read afresh for every composition
    bool SheetFailureReported = false;
};

extern MenuState Menu;
void ResetMenu();

void MenuLayout(int areaTop, int areaWidth, int itemW, int itemH, int gap, int sprX, int sprY);
// The layout every menu of the game uses.
void StandardMenuLayout();
bool MenuAdd(const QString& text);
int MenuItemAt(int x, int y);
bool ItemContains(int x, int y, int i);
bool DrawMenuItem(int i, int look, Bitmap& target, const Bitmap& sheet, const Bitmap::Font& font);
// Composes the menu screen and copies it to target at (x, y).
void DrawMenuScreen(Bitmap& target, int x, int y, int hoverItem, bool mouseHeld);
