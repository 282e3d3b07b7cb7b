// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "render/play_graphics_state.h"

#include <cmath>
#include <numbers>

#include <QCoreApplication>
#include <QFileInfo>

#include "render/screen_play_view.h"
#include "platform/data_files.h"
#include "platform/file_names.h"
#include "platform/logging.h"
#include "platform/prompts.h"

namespace {

const QString& SheetFile = SheetFileName;
const QString& GunFile = GunFileName;
QString ErrorCaption() { return QCoreApplication::translate("Graphics", "Ошибка"); }

// Nearest integer with halves to the even neighbour, as a double. Adding and taking
// away 1.5 x 2^52 leaves the rounding to the FPU's default mode, which is exactly that,
// and costs far less than a library call in the per-pixel loop. Valid for |v| < 2^51.
inline double RoundToEven(double v)
{
    constexpr double shifter = 6755399441055744.0;
    return (v + shifter) - shifter;
}

// Writes the region (x0, y0)..(x0 + w, y0 + h) of src, turned by angle degrees about its
// centre, into dest with the region's corner at (dx, dy). Only the region's pixels are
// touched; those that fall outside dest are skipped.
void TurnRegionInto(Bitmap& dest, int dx, int dy, const Bitmap& src, int x0, int y0, int w, int h,
                    double angle, std::uint32_t fill)
{
    if (w < 0 || h < 0)
        return;
    const double a = angle / 180 * std::numbers::pi;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const int cx = x0 + w / 2;
    const int cy = y0 + h / 2;
    // The source point must lie in the region and in src.
    const double loX = std::max(x0, 0), hiX = std::min(x0 + w, src.Width() - 1);
    const double loY = std::max(y0, 0), hiY = std::min(y0 + h, src.Height() - 1);
    const std::uint32_t fillPixel = 0xff000000u | (fill & 0xffffffu);
    const int firstRow = std::max(0, -dy), lastRow = std::min(h, dest.Height() - 1 - dy);
    const int firstCol = std::max(0, -dx), lastCol = std::min(w, dest.Width() - 1 - dx);
    for (int j = firstRow; j <= lastRow; ++j) {
        std::uint32_t* out = dest.ScanLine(dy + j) + dx;
        const double v = y0 + j - cy;
        for (int i = firstCol; i <= lastCol; ++i) {
            const double u = x0 + i - cx;
            const double sx = RoundToEven(u * c - v * s + cx);
            const double sy = RoundToEven(u * s + v * c + cy);
            if (sx >= loX && sx <= hiX && sy >= loY && sy <= hiY)
                out[i] = src.ScanLine(static_cast<int>(sy))[static_cast<int>(sx)];
            else
                out[i] = fillPixel;
        }
    }
}

void Report(Prompts& prompts, const QString& text) { prompts.Message(text, ErrorCaption()); }

enum class SheetRead { Done, Missing, Failed };

// The one reader of the sprite sheet for the play and the editor: read whole and checked before it is
// used, and what is wrong with it told in the same words for both.
SheetRead ReadSheet(Bitmap& sheet, Prompts& prompts, const DataFolders& data)
{
    const QString sheetFile = DataFilePath(data, SheetFile);
    if (!QFileInfo::exists(sheetFile)) {
        qCInfo(LogPictures, "sprite sheet %s not found: the gun stays white, the editor draws stand-in balls",
               qUtf8Printable(sheetFile));
        Report(prompts, QCoreApplication::translate("Graphics", "Ошибка при открытии файла с рисунком."));
        return SheetRead::Missing;
    }
    QString why;
    if (!sheet.LoadBmp(sheetFile, &why)) {
        qCInfo(LogPictures, "sprite sheet %s not read (%s): the pictures in use stay, the gun stays white",
               qUtf8Printable(sheetFile), qUtf8Printable(why));
        Report(prompts,
               QCoreApplication::translate("Graphics", "Файл с рисунком «%1» не читается: %2.")
                   .arg(sheetFile, why));
        return SheetRead::Failed;
    }
    if (sheet.Width() < MinSheetWidth || sheet.Height() < MinSheetHeight) {
        qCInfo(LogPictures,
               "sprite sheet %s too small (%d x %d): the pictures in use stay, the gun stays white",
               qUtf8Printable(sheetFile), sheet.Width(), sheet.Height());
        Report(prompts,
               QCoreApplication::translate(
                   "Graphics", "Рисунок «%1» слишком мал: %2 x %3 точек, а нужно не меньше %4 x %5.")
                   .arg(sheetFile)
                   .arg(sheet.Width())
                   .arg(sheet.Height())
                   .arg(MinSheetWidth)
                   .arg(MinSheetHeight));
        return SheetRead::Failed;
    }
    return SheetRead::Done;
}

}  // namespace

void RotateRegion(Bitmap& dest, const Bitmap& src, int x0, int y0, int w, int h, double angle,
                  std::uint32_t fill)
{
    // A shared copy keeps the source intact when dest and src are the same bitmap.
    const Bitmap source = src;
    dest = source;
    if (dest.IsEmpty())
        return;
    TurnRegionInto(dest, x0, y0, source, x0, y0, w, h, angle, fill);
}

void BuildGunFrames(const Bitmap& sheet, Bitmap& strip)
{
    // The silhouette and the picture lie in separate squares, so each can be turned
    // straight from the sheet into its slot.
    const int left = sheet.Width() - GunSlotSize;
    for (int k = 1; k < GunSlotCount; ++k) {
        const double angle = 90 - 5 * k;
        TurnRegionInto(strip, GunSlotSize * k, 0, sheet, left, 131, GunSlotSize - 1, GunSlotSize - 1, angle,
                       Black);
        TurnRegionInto(strip, GunSlotSize * k, GunSlotSize, sheet, left, 32, GunSlotSize - 1, GunSlotSize - 1,
                       angle, White);
    }
}

void EnsurePlayPictures(PlayGraphicsState& graphics)
{
    if (graphics.PlayBuffer.IsEmpty())
        graphics.PlayBuffer.SetSize(330, 630);
    if (graphics.StaticLayer.IsEmpty())
        graphics.StaticLayer.SetSize(362, 630);
}

BuildResult BuildGraphics(PlayGraphicsState& graphics, Prompts& prompts, const DataFolders& data)
{
    // The strip stays white at its full size unless new frames come in; it is
    // sized only where they do not, so that two strips never fill memory at once.
    graphics.GunStrip = PackedBitmap();
    auto whiteStrip = [&graphics](BuildResult result) {
        PackedBitmapBuilder white(GunStripWidth, GunStripHeight, GunSlotSize);
        const std::vector<std::uint32_t> row(GunStripWidth, 0xffffffffu);
        for (int y = 0; y < GunStripHeight; ++y)
            white.AddRow(y, row.data());
        graphics.GunStrip = white.Finish();
        return result;
    };

    // An installed game reads its pictures from its data folder but never writes there. A gun strip from
    // that folder goes only with the sheet from there; the one built for any other sheet goes here.
    const QString sheetFile = DataFilePath(data, SheetFile);
    const QString gunFile =
        QFileInfo::exists(GunFile) || sheetFile == SheetFile ? GunFile : DataFilePath(data, GunFile);

    // Everything is read and checked before any picture in use is replaced.
    Bitmap sheet;
    switch (ReadSheet(sheet, prompts, data)) {
    case SheetRead::Missing:
        return whiteStrip(BuildResult::SheetMissing);
    case SheetRead::Failed:
        return whiteStrip(BuildResult::Failed);
    case SheetRead::Done:
        break;
    }

    QString why;
    PackedBitmap strip;
    if (QFileInfo::exists(gunFile)) {
        // Read straight into the packed form: the whole strip is never held as a bitmap.
        if (!strip.LoadBmp(gunFile, GunSlotSize, &why)) {
            qCInfo(LogPictures, "gun frames %s not read (%s): the gun stays white", qUtf8Printable(gunFile),
                   qUtf8Printable(why));
            Report(prompts,
                   QCoreApplication::translate("Graphics", "Файл с кадрами пушки «%1» не читается: %2.")
                       .arg(gunFile, why));
            return whiteStrip(BuildResult::Failed);
        }
        if (strip.Width() < GunStripWidth || strip.Height() < GunStripHeight) {
            qCInfo(LogPictures, "gun frames %s too small (%d x %d): the gun stays white",
                   qUtf8Printable(gunFile), strip.Width(), strip.Height());
            Report(prompts,
                   QCoreApplication::translate(
                       "Graphics",
                       "Рисунок «%1» слишком мал: %2 x %3 точек, а нужно не меньше %4 x %5. "
                       "Удалите его, и кадры пушки будут построены заново.")
                       .arg(gunFile)
                       .arg(strip.Width())
                       .arg(strip.Height())
                       .arg(GunStripWidth)
                       .arg(GunStripHeight));
            return whiteStrip(BuildResult::Failed);
        }
    } else {
        Bitmap frames;
        frames.SetSize(GunStripWidth, GunStripHeight);
        BuildGunFrames(sheet, frames);
        if (!frames.SaveBmp(GunFile, &why)) {
            qCInfo(LogFiles, "gun frames %s not written (%s): the gun stays white", qUtf8Printable(GunFile),
                   qUtf8Printable(why));
            Report(
                prompts,
                QCoreApplication::translate("Graphics", "Не удаётся записать файл с кадрами пушки «%1»: %2.")
                    .arg(GunFile, why));
            return whiteStrip(BuildResult::Failed);
        }
        strip = PackedBitmap(frames, GunSlotSize);
    }

    graphics.SpriteSheet = sheet;
    graphics.GunStrip = std::move(strip);
    return BuildResult::Done;
}

void ReloadSpriteSheet(PlayGraphicsState& graphics, Prompts& prompts, const DataFolders& data)
{
    // A sheet that cannot be read is reported, and the pictures in use stay.
    Bitmap sheet;
    switch (ReadSheet(sheet, prompts, data)) {
    case SheetRead::Missing:
        graphics.SpriteSheet.Clear();
        return;
    case SheetRead::Failed:
        return;
    case SheetRead::Done:
        graphics.SpriteSheet = sheet;
        return;
    }
}
