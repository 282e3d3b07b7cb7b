// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "tools/art/assets.h"

#include "tools/art/art.h"
#include "tools/art/levels.h"
#include "engine/map_file.h"
#include "engine/services.h"
#include "files/little_endian.h"
#include "files/safe_write.h"
#include "platform/file_names.h"

#include <QDir>
#include <QFile>

#include <cstdint>

namespace {

// Turns the drawn sprite sheet into bitmap bytes and puts them, then the level maps, into a
// folder. WriteAssets leads: it makes the folder, passes the picture through EncodeBmp24 to
// ReplaceFile, then walks the levels in order. The first failure ends the run through Fail, and
// files written before it stay in place.
void PutU16(QByteArray& out, int at, std::uint16_t v)
{
    le::PutU16(reinterpret_cast<std::uint8_t*>(out.data()) + at, v);
}

void PutU32(QByteArray& out, int at, std::uint32_t v)
{
    le::PutU32(reinterpret_cast<std::uint8_t*>(out.data()) + at, v);
}

// Returns false so that a caller can store the reason and leave in one statement; a null error
// just drops the text.
bool Fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

}  // namespace

QByteArray EncodeBmp24(const QImage& image)
{
    constexpr int HeaderSize = 14 + 40;
    // The loop below reads lines as QRgb, so the pixels must be 32 bits wide whatever format came
    // in.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    // Rounds the row up to a multiple of 4: 5 pixels take 15 bytes and give 16, while 4 pixels
    // stay at 12.
    const int stride = (width * 3 + 3) / 4 * 4;
    const int dataSize = stride * height;

    // The zero fill also supplies the row padding and the header fields not set below.
    QByteArray out(HeaderSize + dataSize, '\0');
    out[0] = 'B';
    out[1] = 'M';
    PutU32(out, 2, static_cast<std::uint32_t>(out.size()));
    PutU32(out, 10, HeaderSize);
    PutU32(out, 14, 40);
    PutU32(out, 18, static_cast<std::uint32_t>(width));
    PutU32(out, 22, static_cast<std::uint32_t>(height));
    PutU16(out, 26, 1);
    PutU16(out, 28, 24);
    PutU32(out, 30, 0);  // no compression
    PutU32(out, 34, static_cast<std::uint32_t>(dataSize));
    PutU32(out, 38, 2835);  // 72 dots per inch
    PutU32(out, 42, 2835);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(height - 1 - y));
        // Starting from the stride, not from where the last row ended, skips the padding.
        int at = HeaderSize + y * stride;
        for (int x = 0; x < width; ++x) {
            out[at++] = static_cast<char>(qBlue(line[x]));
            out[at++] = static_cast<char>(qGreen(line[x]));
            out[at++] = static_cast<char>(qRed(line[x]));
        }
    }
    return out;
}

bool WriteAssets(const QString& folder, QString* error)
{
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        return Fail(error, QStringLiteral("cannot create the folder %1").arg(folder));

    const QString sheetPath = dir.filePath(SheetFileName);
    const QByteArray bytes = EncodeBmp24(DrawSpriteSheet());
    const ReplaceOutcome written = ReplaceFile(QFile::encodeName(sheetPath).toStdString(),
                                               reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                               static_cast<std::size_t>(bytes.size()));
    if (!written)
        return Fail(
            error,
            QStringLiteral("cannot write %1: %2").arg(sheetPath, QString::fromStdString(written.reason)));

    // A failure is told by the error below, not by a message box.
    NullMessageSink quiet;
    for (int level = 1; level <= LevelCount; ++level) {
        const QString path = dir.filePath(QString::fromStdString(LevelFileName(level)));
        const std::optional<BallGrid> grid = LevelMap(level);
        if (!grid)
            return Fail(error, QStringLiteral("level %1 is malformed").arg(level));
        if (!WriteMap(*grid, path.toStdString(), quiet))
            return Fail(error, QStringLiteral("cannot write %1").arg(path));
    }
    return true;
}
