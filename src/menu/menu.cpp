// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "menu/menu.h"

#include "platform/data_files.h"
#include "platform/logging.h"
#include "platform/prompts.h"

MenuState Menu;

namespace {

const QString MenuFace = QStringLiteral("Tahoma");
const QString CreditLine = QStringLiteral("Orvanta · 2026 · с любовью к шарикам");

constexpr int TitleWidth = 200;
constexpr int TitleHeight = 100;
constexpr int TitleLeft = 65;

// Caption sizes: normal, under the cursor, pressed.
constexpr int NormalCaptionSize = 11;
constexpr int HoverCaptionSize = 13;
constexpr int PressedCaptionSize = 10;

bool ElementExists(int i) { return i >= 0 && i < Menu.MenuCount; }

void ReportSheetFailure(const QString& reason)
{
    qCInfo(LogPictures, "menu picture %s not read (%s): the menu is drawn without pictures",
           qUtf8Printable(DataFilePath(MenuSheetFileName)), qUtf8Printable(reason));
    UserPrompts().Message(QStringLiteral("Не удаётся прочитать файл рисунка \"%1\" (%2). "
                                         "Меню показано без рисунков, пока файл не станет читаемым.")
                              .arg(MenuSheetFileName, reason),
                          QStringLiteral("Ошибка"));
}

} // namespace

void ResetMenu() { Menu = MenuState{}; }

void MenuLayout(int areaTop, int areaWidth, int itemW, int itemH, int gap, int sprX, int sprY)
{
    Menu.MenuCount = 0;
    Menu.ItemWidth = itemW;
    Menu.ItemHeight = itemH;
    Menu.SpriteX = sprX;
    Menu.SpriteY = sprY;
    const int left = (areaWidth - itemW) / 2;
    for (int k = 0; k < MenuCapacity; ++k) {
        tElement& e = Menu.MenuItems[k];
        e.Left = left;
        e.Right = left + itemW;
        e.Top = areaTop + gap + k * (itemH + gap);
        e.Bottom = e.Top + itemH;
        e.Caption.clear();
    }
}

void StandardMenuLayout() { MenuLayout(100, 330, 140, 54, 10, 0, 160); }

bool MenuAdd(const QString& text)
{
    if (Menu.MenuCount >= MenuCapacity)
        return false;
    Menu.MenuItems[Menu.MenuCount].Caption = text;
    ++Menu.MenuCount;
    return true;
}

bool ItemContains(int x, int y, int i)
{
    if (i < 0 || i >= MenuCapacity)
        return false;
    const tElement& e = Menu.MenuItems[i];
    return e.Left <= x && x <= e.Right && e.Top <= y && y <= e.Bottom;
}

int MenuItemAt(int x, int y)
{
    for (int i = 0; i < Menu.MenuCount; ++i)
        if (ItemContains(x, y, i))
            return i;
    return -1;
}

bool DrawMenuItem(int i, int look, Bitmap& target, const Bitmap& sheet, const Bitmap::Font& font)
{
    if (!ElementExists(i))
        return false;
    const tElement& e = Menu.MenuItems[i];
    target.Blt(e.Left, e.Top, Menu.ItemWidth, Menu.ItemHeight, sheet, Menu.SpriteX,
               Menu.SpriteY + look * Menu.ItemHeight);
    const QSize extent = Bitmap::TextExtent(e.Caption, font);
    const int textX = e.Left + (Menu.ItemWidth - extent.width()) / 2;
    const int textY = e.Top + (Menu.ItemHeight - extent.height()) / 2;
    target.TextOut(textX, textY, e.Caption, font);
    return true;
}

bool RefreshMenuSheet()
{
    const QString sheetFile = DataFilePath(MenuSheetFileName);
    const std::optional<FileIdentity> identity = ReadFileIdentity(sheetFile);
    if (identity && identity == Menu.SheetIdentity && !ChangedRecently(*identity))
        return Menu.SheetValid;

    QString reason = QStringLiteral("файл не найден или недоступен");
    ++Menu.SheetReads;
    Menu.SheetIdentity = identity;
    Menu.SheetValid = identity && Menu.MenuSheet.LoadBmp(sheetFile, &reason);
    if (Menu.SheetValid) {
        Menu.SheetFailureReported = false;
        return true;
    }
    Menu.MenuSheet.Clear();
    if (!Menu.SheetFailureReported) {
        // Marked before the message box: the cursor timer keeps composing the menu while it is open.
        Menu.SheetFailureReported = true;
        ReportSheetFailure(reason);
    }
    return false;
}

void DrawMenuScreen(Bitmap& target, int x, int y, int hoverItem, bool mouseHeld, Damage* changed)
{
    // Only what differs is written, and the caller learns where.
    auto copyOut = [&] { target.CopyChangesFrom(x, y, Menu.MenuBitmap, changed); };
    Bitmap& screen = Menu.MenuBitmap;
    if (screen.Width() != MenuScreenWidth || screen.Height() != MenuScreenHeight)
        screen.SetSize(MenuScreenWidth, MenuScreenHeight);
    const bool haveSheet = RefreshMenuSheet();
    const Bitmap& sheet = Menu.MenuSheet;

    const MenuState::Composition composition{Menu.MenuItems, Menu.MenuCount, Menu.ItemWidth, Menu.ItemHeight,
                                             Menu.SpriteX,   Menu.SpriteY,   hoverItem,      mouseHeld,
                                             Menu.SheetReads};
    if (composition == Menu.Composed) {
        copyOut();
        return;
    }
    Menu.Composed = composition;

    screen.FillRect(0, 0, MenuScreenWidth, MenuScreenHeight, Black);

    const Bitmap::Font creditFont{MenuFace, 10, White};
    screen.TextOut(FlushRight(CreditLine, creditFont, MenuScreenWidth, EdgeMargin),
                   FlushBottom(CreditLine, creditFont, MenuScreenHeight, EdgeMargin), CreditLine, creditFont,
                   Black);

    screen.Blt(TitleLeft, 0, TitleWidth, TitleHeight, sheet, 0, sheet.Height() - TitleHeight);

    // Without the sheet the elements lie on black, where black captions would vanish.
    Bitmap::Font itemFont{MenuFace, NormalCaptionSize, haveSheet ? Black : White};
    for (int i = 0; i < Menu.MenuCount; ++i) {
        int look = LookNormal;
        itemFont.pointSize = NormalCaptionSize;
        if (i == hoverItem) {
            look = mouseHeld ? LookPressed : LookHover;
            itemFont.pointSize = mouseHeld ? PressedCaptionSize : HoverCaptionSize;
        }
        DrawMenuItem(i, look, screen, sheet, itemFont);
    }

    copyOut();
}
