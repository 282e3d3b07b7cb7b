// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "menu/menu.h"

#include <QCoreApplication>

#include "platform/data_files.h"
#include "platform/logging.h"
#include "platform/prompts.h"

namespace {

// Composes the in-window menu in a bitmap of its own and copies what differs to the target.
// MenuLayout comes first, because it empties the menu and sets the rectangles; MenuAdd then fills
// them with captions from the top. DrawMenuScreen first lets RefreshMenuSheet check the sprite
// sheet, then redraws only if something in the composition has changed. The count of sheet reads
// is part of that composition, so a newly read sheet leads to a new picture. MenuItemAt uses the
// same rectangles to find the element under a point.
const QString MenuFace = QStringLiteral("Tahoma");
// Looked up at each call, when the translators can be in place; a constant would be filled before
// main starts.
QString CreditLine() { return QCoreApplication::translate("Menu", "Orvanta · 2026 · с любовью к шарикам"); }

constexpr int TitleWidth = 200;
constexpr int TitleHeight = 100;
constexpr int TitleLeft = 65;

// Caption sizes: normal, under the cursor, pressed.
constexpr int NormalCaptionSize = 11;
constexpr int HoverCaptionSize = 13;
constexpr int PressedCaptionSize = 10;

}  // namespace

void MenuState::ReportSheetFailure(const QString& reason) const
{
    qCInfo(LogPictures, "menu picture %s not read (%s): the menu is drawn without pictures",
           qUtf8Printable(DataFilePath(data_, MenuSheetFileName)), qUtf8Printable(reason));
    prompts_.Message(QCoreApplication::translate("Menu",
                                                 "Не удаётся прочитать файл рисунка \"%1\" (%2). "
                                                 "Меню показано без рисунков, пока файл не станет читаемым.")
                         .arg(MenuSheetFileName, reason),
                     QCoreApplication::translate("Menu", "Ошибка"));
}

// Counts only elements that were given a caption, while ItemContains accepts each of the
// MenuCapacity rectangles.
bool MenuState::ElementExists(int i) const { return i >= 0 && i < MenuCount; }

// Lays out all MenuCapacity rectangles at once, though the menu is left empty: MenuAdd only sets a
// caption and raises the count.
void MenuState::MenuLayout(int areaTop, int areaWidth, int itemW, int itemH, int gap, int sprX, int sprY)
{
    MenuCount = 0;
    ItemWidth = itemW;
    ItemHeight = itemH;
    SpriteX = sprX;
    SpriteY = sprY;
    const int left = (areaWidth - itemW) / 2;
    for (int k = 0; k < MenuCapacity; ++k) {
        tElement& e = MenuItems[k];
        e.Left = left;
        e.Right = left + itemW;
        e.Top = areaTop + gap + k * (itemH + gap);
        e.Bottom = e.Top + itemH;
        e.Caption.clear();
    }
}

// This puts the elements at Left (330 - 140) / 2 = 95 and Right 235. The first Top is 100 + 10 =
// 110 and each next one is 54 + 10 = 64 lower, so the seventh runs from 494 to 548.
void MenuState::StandardMenuLayout() { MenuLayout(100, 330, 140, 54, 10, 0, 160); }

bool MenuState::MenuAdd(const QString& text)
{
    if (MenuCount >= MenuCapacity)
        return false;
    MenuItems[MenuCount].Caption = text;
    ++MenuCount;
    return true;
}

bool MenuState::ItemContains(int x, int y, int i) const
{
    if (i < 0 || i >= MenuCapacity)
        return false;
    const tElement& e = MenuItems[i];
    // Both edges count, so an element 140 wide is hit on 141 columns. If the gap were 0,
    // neighbours would share a row, and MenuItemAt would give it to the upper one.
    return e.Left <= x && x <= e.Right && e.Top <= y && y <= e.Bottom;
}

int MenuState::MenuItemAt(int x, int y) const
{
    for (int i = 0; i < MenuCount; ++i)
        if (ItemContains(x, y, i))
            return i;
    return -1;
}

bool MenuState::DrawMenuItem(int i, int look, Bitmap& target, const Bitmap& sheet,
                             const Bitmap::Font& font) const
{
    if (!ElementExists(i))
        return false;
    const tElement& e = MenuItems[i];
    // The looks lie one below the other in the sheet: with SpriteY 160 and ItemHeight 54,
    // LookPressed starts at row 160 + 2 * 54 = 268.
    target.Blt(e.Left, e.Top, ItemWidth, ItemHeight, sheet, SpriteX, SpriteY + look * ItemHeight);
    const QSize extent = Bitmap::TextExtent(e.Caption, font);
    // A caption wider than the element stays centred and sticks out on both sides: 160 in an
    // element of 140 starts 10 to the left of it.
    const int textX = e.Left + (ItemWidth - extent.width()) / 2;
    const int textY = e.Top + (ItemHeight - extent.height()) / 2;
    target.TextOut(textX, textY, e.Caption, font);
    return true;
}

bool MenuState::RefreshMenuSheet()
{
    const QString sheetFile = DataFilePath(data_, MenuSheetFileName);
    const std::optional<FileIdentity> identity = ReadFileIdentity(sheetFile);
    // The last result, good or bad, is reused only for a file with the same identity that has not
    // changed recently. A missing file has no identity, so it takes the path below on every call.
    if (identity && identity == SheetIdentity && !ChangedRecently(*identity))
        return SheetValid;

    // Stays the reason when the file has no identity, as LoadBmp is then not called.
    QString reason = QCoreApplication::translate("Menu", "файл не найден или недоступен");
    // Raised for failed reads too, so that the menu is composed anew when the sheet is lost as
    // well as when it comes back.
    ++SheetReads;
    SheetIdentity = identity;
    SheetValid = identity && MenuSheet.LoadBmp(sheetFile, &reason);
    if (SheetValid) {
        SheetFailureReported = false;
        return true;
    }
    MenuSheet.Clear();
    if (!SheetFailureReported) {
        // Marked before the message box: the cursor timer keeps composing the menu while it is open.
        SheetFailureReported = true;
        ReportSheetFailure(reason);
    }
    return false;
}

void MenuState::DrawMenuScreen(Bitmap& target, int x, int y, int hoverItem, bool mouseHeld, Damage* changed)
{
    // Only what differs is written, and the caller learns where.
    auto copyOut = [&] { target.CopyChangesFrom(x, y, MenuBitmap, changed); };
    Bitmap& screen = MenuBitmap;
    if (screen.Width() != MenuScreenWidth || screen.Height() != MenuScreenHeight) {
        screen.SetSize(MenuScreenWidth, MenuScreenHeight);
        // The default composition has count -1, which no menu has, so the comparison below fails
        // and the new bitmap gets drawn.
        Composed = {};
    }
    // Must come before the composition is built, since it may raise SheetReads.
    const bool haveSheet = RefreshMenuSheet();
    const Bitmap& sheet = MenuSheet;

    const Composition composition{MenuItems, MenuCount, ItemWidth, ItemHeight, SpriteX,
                                  SpriteY,   hoverItem, mouseHeld, SheetReads};
    if (composition == Composed) {
        copyOut();
        return;
    }
    Composed = composition;

    screen.FillRect(0, 0, MenuScreenWidth, MenuScreenHeight, Black);

    const Bitmap::Font creditFont{MenuFace, 10, White};
    const QString credit = CreditLine();
    screen.TextOut(FlushRight(credit, creditFont, MenuScreenWidth, EdgeMargin),
                   FlushBottom(credit, creditFont, MenuScreenHeight, EdgeMargin), credit, creditFont, Black);

    // The title is the bottom TitleHeight rows of the sheet: in a sheet 400 high it starts at row
    // 300.
    screen.Blt(TitleLeft, 0, TitleWidth, TitleHeight, sheet, 0, sheet.Height() - TitleHeight);

    // Without the sheet the elements lie on black, where black captions would vanish.
    Bitmap::Font itemFont{MenuFace, NormalCaptionSize, haveSheet ? Black : White};
    for (int i = 0; i < MenuCount; ++i) {
        int look = LookNormal;
        // The font is shared by all elements, so the size is set back after the one under the
        // cursor. A hoverItem of -1 matches none.
        itemFont.pointSize = NormalCaptionSize;
        if (i == hoverItem) {
            look = mouseHeld ? LookPressed : LookHover;
            itemFont.pointSize = mouseHeld ? PressedCaptionSize : HoverCaptionSize;
        }
        DrawMenuItem(i, look, screen, sheet, itemFont);
    }

    copyOut();
}
