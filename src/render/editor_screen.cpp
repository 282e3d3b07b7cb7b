// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "render/editor_screen.h"

#include <QPainter>

#include "editor/map_editor.h"
#include "render/field_frame.h"
#include "render/play_graphics_state.h"
#include "platform/sheet_layout.h"

namespace {

// Plain pictures at the sheet's places, for a missing or unreadable "new.bmp": flat balls, a dim
// ring for an empty cell, a dark-edged amber cross for the start of a line, grey frame pieces.
Bitmap DrawStandInSheet()
{
    QImage image(SheetWidth, SheetHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor balls[] = {QColor(40, 90, 230),  QColor(40, 200, 200), QColor(50, 190, 60),
                            QColor(240, 220, 40), QColor(220, 40, 40),  QColor(170, 90, 220)};
    p.setPen(Qt::NoPen);
    for (int c = 0; c < 6; ++c) {
        const SheetRect r = BallPicture(c);
        p.setBrush(balls[c]);
        p.drawEllipse(r.x + 2, r.y + 2, 27, 27);
    }
    const auto fill = [&p](const SheetRect& r, const QColor& colour) {
        p.fillRect(r.x, r.y, r.width, r.height, colour);
    };
    fill(BackgroundTile, QColor(24, 28, 48));
    fill(BarPiece, QColor(150, 156, 176));
    fill(WallPiece, QColor(150, 156, 176));
    // Silhouettes white on black, pictures on white: the OR then AND leaves just the mark.
    fill(EmptyMarkPicture, Qt::white);
    fill(LineMarkPicture, Qt::white);
    p.setBrush(Qt::NoBrush);
    const auto ring = [&p](const SheetRect& r, const QColor& colour) {
        p.setPen(QPen(colour, 1));
        p.drawEllipse(r.x + 3, r.y + 3, 25, 25);
    };
    ring(EmptyMarkSilhouette, Qt::white);
    ring(EmptyMarkPicture, QColor(90, 98, 130));
    const auto cross = [&p](const SheetRect& r, const QColor& colour, int width) {
        p.setPen(QPen(colour, width));
        p.drawLine(r.x + 6, r.y + 6, r.x + 25, r.y + 25);
        p.drawLine(r.x + 25, r.y + 6, r.x + 6, r.y + 25);
    };
    // A dark edge keeps the amber cross visible on the yellow ball too.
    cross(LineMarkSilhouette, Qt::white, 5);
    cross(LineMarkPicture, QColor(56, 28, 0), 5);
    cross(LineMarkPicture, QColor(255, 176, 32), 3);
    p.end();
    Bitmap sheet;
    sheet.SetImage(image);
    return sheet;
}

void CopyTwoLayers(Bitmap& target, const Bitmap& sheet, int x, int y, const SheetRect& silhouette,
                   const SheetRect& picture)
{
    target.Blt(x, y, silhouette.width, silhouette.height, sheet, silhouette.x, silhouette.y, Bitmap::Op::Or);
    target.Blt(x, y, picture.width, picture.height, sheet, picture.x, picture.y, Bitmap::Op::And);
}

}  // namespace

const Bitmap& EditorSheet(const PlayGraphicsState& graphics)
{
    if (!graphics.SpriteSheet.IsEmpty())
        return graphics.SpriteSheet;
    static const Bitmap standIn = DrawStandInSheet();
    return standIn;
}

void EditorScreenState::SizeEditorBitmap()
{
    EditorBitmap.SetSize(ScreenWidth, ScreenHeight);
    composed = false;
}

void EditorScreenState::ComposeEditor(const MapEditor& editor, const PlayGraphicsState& graphics)
{
    const Bitmap& sheet = EditorSheet(graphics);
    DrawTiledBackground(EditorBitmap, sheet, 16, {TopBarY, BottomBarY});
    // The band below the tiles is white, with the note when there is one.
    EditorBitmap.FillRect(0, NoteBandTop, ScreenWidth, ScreenHeight - NoteBandTop, White);
    if (!Note.isEmpty()) {
        Bitmap::TextWriter writer(EditorBitmap);
        const Bitmap::Font font{{}, 9, Black};
        int y = NoteBandTop + 4;
        for (const QString& line : Note.split(QLatin1Char('\n'))) {
            writer.Draw(8, y, line, font);
            y += Bitmap::TextExtent(line, font).height() + 2;
        }
    }
    DrawSideWalls(EditorBitmap, sheet);
    for (int c = 1; c <= FieldColumns; ++c)
        for (int r = 1; r <= 14; ++r) {
            if (!EditorInField(c, r))
                continue;
            const PixelPos at = EditorCellToPixel(c, r);
            const tBall& cell = editor.EditorField[c][r];
            if (cell.Present)
                DrawEditorBall(sheet, at.x, at.y, cell.Color);
            else
                DrawEmptyMark(sheet, at.x, at.y);
            if (cell.Linked)
                DrawLineMark(sheet, at.x, at.y);
        }
    composedRevision = editor.Revision;
    composedSheet = sheet.Version();
    composedBitmap = EditorBitmap.Version();
    composedNote = Note;
    composed = true;
}

void EditorScreenState::DrawEditor(const MapEditor& editor, const PlayGraphicsState& graphics, Bitmap& target,
                                   int x, int y, bool redraw, Damage* changed)
{
    // The cursor poll asks for a composition fifty times a second; one that would draw the same
    // picture again is skipped.
    if (redraw &&
        (!composed || composedRevision != editor.Revision ||
         composedSheet != EditorSheet(graphics).Version() || composedBitmap != EditorBitmap.Version() ||
         composedNote != Note))
        ComposeEditor(editor, graphics);
    target.CopyChangesFrom(x, y, EditorBitmap, changed);
}

void EditorScreenState::DrawEditorBall(const Bitmap& sheet, int x, int y, int color)
{
    // Only the six colours have pictures; a cell never holds another, but a loaded file is not trusted.
    if (color < 0 || color >= ColorKinds)
        return;
    const SheetRect ball = BallPicture(color);
    EditorBitmap.TransparentBlt(x, y, ball.width, ball.height, sheet, ball.x, ball.y);
}

void EditorScreenState::DrawEmptyMark(const Bitmap& sheet, int x, int y)
{
    CopyTwoLayers(EditorBitmap, sheet, x, y, EmptyMarkSilhouette, EmptyMarkPicture);
}

void EditorScreenState::DrawLineMark(const Bitmap& sheet, int x, int y)
{
    CopyTwoLayers(EditorBitmap, sheet, x, y, LineMarkSilhouette, LineMarkPicture);
}
