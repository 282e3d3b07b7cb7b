// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QImage>
#include <QString>

#include "platform/damage.h"

// A 24-bit picture with the block copies the game draws with. Pixels are kept
// as 0xffRRGGBB; only the low 24 bits carry colour. Every copy is clipped to
// both bitmaps, so drawing into an empty bitmap or outside one does nothing.
class QPainter;

class Bitmap {
public:
    enum class Op { Copy, Or, And };

    struct Font {
        QString face;  // empty: the platform's default user-interface face
        int pointSize = 8;
        std::uint32_t color = 0x000000;
        bool bold = false;
    };

    Bitmap() = default;
    // A copy is a new picture: whoever copies out of it starts afresh.
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;

    // Sizes the bitmap and makes it white.
    void SetSize(int width, int height);
    void Clear();  // back to 0 x 0
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool IsEmpty() const { return image_.isNull(); }

    std::uint32_t Pixel(int x, int y) const;  // 0xRRGGBB; 0 outside
    void SetPixel(int x, int y, std::uint32_t rgb);
    std::uint32_t* ScanLine(int y)
    {
        version_ = NextVersion();
        written_.Add(QRect(0, y, Width(), 1));
        return reinterpret_cast<std::uint32_t*>(image_.scanLine(y));
    }
    const std::uint32_t* ScanLine(int y) const
    {
        return reinterpret_cast<const std::uint32_t*>(image_.constScanLine(y));
    }

    // dst(dx, dy, w, h) op= src(sx, sy, w, h)
    void Blt(int dx, int dy, int w, int h, const Bitmap& src, int sx, int sy, Op op = Op::Copy);
    // Makes this bitmap show the whole of source with its corner at (x, y), writing only the rows
    // that differ, and gives in changed the rectangles it wrote. After a copy of the same source to
    // the same place, with nothing else written here since, only what source had written since is
    // looked at; otherwise all of it. The window's picture is kept up to date this way.
    void CopyChangesFrom(int x, int y, Bitmap& source, Damage* changed = nullptr);
    // Copies every source pixel that is not pure black.
    void TransparentBlt(int dx, int dy, int w, int h, const Bitmap& src, int sx, int sy);
    void FillRect(int x, int y, int w, int h, std::uint32_t rgb);
    void Line(int x0, int y0, int x1, int y1, std::uint32_t rgb);

    // Text with its top-left corner at (x, y); a background colour makes it opaque.
    void TextOut(int x, int y, const QString& text, const Font& font,
                 std::optional<std::uint32_t> background = std::nullopt);
    static QSize TextExtent(const QString& text, const Font& font);
    // The pixels the text may cover when drawn at (0, 0): its glyphs can reach past its width.
    static QRect InkBounds(const QString& text, const Font& font);
    static QFont ToQFont(const Font& font);

    // Draws several texts through one painter, each exactly as TextOut would with a
    // clear background. The target must not be resized while the writer lives.
    class TextWriter {
    public:
        explicit TextWriter(Bitmap& target);
        ~TextWriter();
        TextWriter(const TextWriter&) = delete;
        TextWriter& operator=(const TextWriter&) = delete;
        void Draw(int x, int y, const QString& text, const Font& font);

    private:
        Bitmap* target_;
        std::unique_ptr<QPainter> painter_;
    };

    // Windows bitmap files. A file that is missing, cut short or not a bitmap
    // leaves the bitmap unchanged and gives false with a reason in error.
    bool LoadBmp(const QString& path, QString* error = nullptr);
    // Writes a 24-bit BMP; an existing file is replaced only once the new one is complete.
    bool SaveBmp(const QString& path, QString* error = nullptr) const;

    const QImage& Image() const { return image_; }
    QImage& Image()
    {
        version_ = NextVersion();
        written_.Add(image_.rect());
        return image_;
    }
    // Changes whenever the pixels may have changed.
    std::uint64_t Version() const { return version_; }
    void SetImage(const QImage& image);

    // What has been written since the last CopyChangesFrom out of this bitmap.
    const Damage& Written() const { return written_; }

private:
    // Versions are unique across all bitmaps, so that a new bitmap never
    // passes for an old one that happened to live at the same address.
    static std::uint64_t NextVersion();
    void Replaced();
    std::uint32_t* RawLine(int y) { return reinterpret_cast<std::uint32_t*>(image_.scanLine(y)); }

    QImage image_;
    std::uint64_t version_ = 0;
    Damage written_;
    std::uint64_t copiesOut_ = 0;  // copies that took what was written
    // The last CopyChangesFrom into this bitmap, and the state both were left in.
    struct CopyRecord {
        const Bitmap* source = nullptr;
        int x = 0;
        int y = 0;
        std::uint64_t version = 0;
        std::uint64_t sourceCopiesOut = 0;
    };
    CopyRecord lastCopy_;
};

// A text set flush against the right or the bottom edge of a picture (edge: the first pixel past it):
// where its width or height puts it, moved in as far as it takes to keep its glyphs margin pixels
// clear of the edge.
int FlushRight(const QString& text, const Bitmap::Font& font, int edge, int margin);
int FlushBottom(const QString& text, const Bitmap::Font& font, int edge, int margin);

// The largest picture side the game reads: its sheet is 256 x 432 and its gun strip 3465 x 198.
constexpr int MaxBmpSide = 4096;

// Checks that data is an uncompressed or otherwise well-formed Windows bitmap of at most
// 4096 x 4096 points whose pixel data is all there, before any decoder sees it.
bool BmpLooksComplete(const QByteArray& data, QString* reason = nullptr);
// The same from the file's first bytes and its whole size; dataEnd is where the pixels end.
bool BmpLooksComplete(const QByteArray& header, qint64 fileSize, QString* reason = nullptr,
                      qint64* dataEnd = nullptr);

// Reads a bitmap file as LoadBmp does, with the same checks and reasons, but hands its pixels over
// row by row instead of keeping a picture: start(width, height) first, which may refuse, then every
// row (0xffRRGGBB) once to row(y, pixels), in no set order. For pictures kept in another form, which
// then never exist in full beside it.
bool ReadBmpRows(const QString& path, const std::function<bool(int width, int height)>& start,
                 const std::function<void(int y, const std::uint32_t* pixels)>& row,
                 QString* error = nullptr);
