// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "platform/bitmap.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <utility>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

#include "files/little_endian.h"
#include "files/regular_file.h"
#include "files/safe_write.h"
#include "files/system_reason.h"
#include "platform/file_names.h"
#include "platform/sheet_file.h"

namespace {

constexpr std::uint32_t Opaque = 0xff000000u;
constexpr std::uint32_t RgbMask = 0x00ffffffu;

// Clips a copy of w x h pixels from src(sx, sy) to dst(dx, dy) against both bitmaps.
bool ClipCopy(int& dx, int& dy, int& w, int& h, int& sx, int& sy, int dstW, int dstH, int srcW, int srcH)
{
    if (sx < 0) {
        dx -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        dy -= sy;
        h += sy;
        sy = 0;
    }
    if (dx < 0) {
        sx -= dx;
        w += dx;
        dx = 0;
    }
    if (dy < 0) {
        sy -= dy;
        h += dy;
        dy = 0;
    }
    w = std::min({w, dstW - dx, srcW - sx});
    h = std::min({h, dstH - dy, srcH - sy});
    return w > 0 && h > 0;
}

std::uint32_t ReadU32(const QByteArray& d, int at)
{
    return le::GetU32(reinterpret_cast<const std::uint8_t*>(d.constData()) + at);
}

std::uint16_t ReadU16(const QByteArray& d, int at)
{
    return le::GetU16(reinterpret_cast<const std::uint8_t*>(d.constData()) + at);
}

// Fonts and their metrics are costly to set up and the game uses only a handful, so each
// is made once. The cache goes with the application object: fonts must not outlive it.
struct CachedFont {
    QString face;
    int pointSize;
    bool bold;
    QFont applicationFont;  // the default face it was made from
    QFont font;
    QFontMetrics metrics;
};

std::deque<CachedFont>* fontCache = nullptr;

void DropFontCache()
{
    delete fontCache;
    fontCache = nullptr;
}

const CachedFont& FontFor(const Bitmap::Font& font)
{
    if (!fontCache) {
        fontCache = new std::deque<CachedFont>;
        qAddPostRoutine(DropFontCache);
    }
    const QFont applicationFont = QGuiApplication::font();
    if (!fontCache->empty() && fontCache->front().applicationFont != applicationFont)
        fontCache->clear();
    for (const CachedFont& cached : *fontCache)
        if (cached.pointSize == font.pointSize && cached.bold == font.bold && cached.face == font.face)
            return cached;
    const QFont qfont = Bitmap::ToQFont(font);
    fontCache->push_back({font.face, font.pointSize, font.bold, applicationFont, qfont, QFontMetrics(qfont)});
    return fontCache->back();
}

}  // namespace

Bitmap::Bitmap(const Bitmap& other) : image_(other.image_) { Replaced(); }

Bitmap& Bitmap::operator=(const Bitmap& other)
{
    if (this != &other) {
        image_ = other.image_;
        Replaced();
    }
    return *this;
}

Bitmap::Bitmap(Bitmap&& other) noexcept : image_(std::move(other.image_))
{
    Replaced();
    other.Replaced();
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept
{
    if (this != &other) {
        image_ = std::move(other.image_);
        Replaced();
        other.Replaced();
    }
    return *this;
}

void Bitmap::Replaced()
{
    version_ = NextVersion();
    copiesOut_ = NextVersion();
    written_.Clear();
    written_.Add(image_.rect());
}

void Bitmap::SetSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        image_ = QImage();
        Replaced();
        return;
    }
    // A picture of the same size that no one shares is whitened where it is: a second one never
    // exists beside it, not even for a moment.
    if (image_.width() != width || image_.height() != height || image_.format() != QImage::Format_RGB32 ||
        !image_.isDetached())
        image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(0xffffffffu);
    Replaced();
}

std::uint64_t Bitmap::NextVersion()
{
    static std::atomic<std::uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Bitmap::Clear()
{
    image_ = QImage();
    Replaced();
}

std::uint32_t Bitmap::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return 0;
    return ScanLine(y)[x] & RgbMask;
}

void Bitmap::SetPixel(int x, int y, std::uint32_t rgb)
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    version_ = NextVersion();
    written_.Add(QRect(x, y, 1, 1));
    RawLine(y)[x] = Opaque | (rgb & RgbMask);
}

namespace {

// Row addressing without a detach check per row: one for the whole copy.
struct Rows {
    std::uint32_t* first;
    qsizetype stride;  // in pixels
    std::uint32_t* operator[](int y) const { return first + stride * y; }
};

Rows WritableRows(QImage& image)
{
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.bytesPerLine() / 4};
}

Rows ReadableRows(const QImage& image)
{
    // Only read through; the cast keeps one row type for both sides.
    return {const_cast<std::uint32_t*>(reinterpret_cast<const std::uint32_t*>(image.constBits())),
            image.bytesPerLine() / 4};
}

}  // namespace

void Bitmap::Blt(int dx, int dy, int w, int h, const Bitmap& src, int sx, int sy, Op op)
{
    if (!ClipCopy(dx, dy, w, h, sx, sy, Width(), Height(), src.Width(), src.Height()))
        return;
    // Plain loops over scan lines: the blocks are small and QPainter's raster
    // operations cost more than they save here.
    const bool sameBitmap = &src == this;
    version_ = NextVersion();
    written_.Add(QRect(dx, dy, w, h));
    const Rows to = WritableRows(image_);
    const Rows from = sameBitmap ? to : ReadableRows(src.image_);
    const bool upwards = sameBitmap && dy > sy;
    for (int i = 0; i < h; ++i) {
        const int row = upwards ? h - 1 - i : i;
        std::uint32_t* d = to[dy + row] + dx;
        const std::uint32_t* s = from[sy + row] + sx;
        switch (op) {
        case Op::Copy:
            if (sameBitmap)
                std::memmove(d, s, static_cast<std::size_t>(w) * sizeof(std::uint32_t));
            else
                std::copy_n(s, w, d);
            break;
        case Op::Or:
            for (int x = 0; x < w; ++x)
                d[x] |= s[x];
            break;
        case Op::And:
            for (int x = 0; x < w; ++x)
                d[x] &= s[x];
            break;
        }
    }
}

void Bitmap::CopyChangesFrom(int x, int y, Bitmap& source, Damage* changed)
{
    if (changed)
        changed->Clear();
    if (&source == this)
        return;
    const bool sinceLastCopy = lastCopy_.source == &source && lastCopy_.x == x && lastCopy_.y == y &&
        lastCopy_.version == version_ && lastCopy_.sourceCopiesOut == source.copiesOut_;
    std::vector<QRect> areas;
    if (sinceLastCopy)
        areas = source.written_.Rects();
    else
        areas.push_back(source.image_.rect());
    source.written_.Clear();
    source.copiesOut_ = NextVersion();

    bool wrote = false;
    for (const QRect& area : areas) {
        int dx = x + area.x(), dy = y + area.y(), w = area.width(), h = area.height();
        int sx = area.x(), sy = area.y();
        if (!ClipCopy(dx, dy, w, h, sx, sy, Width(), Height(), source.Width(), source.Height()))
            continue;
        const std::size_t rowBytes = static_cast<std::size_t>(w) * sizeof(std::uint32_t);
        int first = 0, last = -1;
        for (int row = 0; row < h; ++row) {
            const std::uint32_t* s = std::as_const(source).ScanLine(sy + row) + sx;
            const std::uint32_t* d = static_cast<const Bitmap&>(*this).ScanLine(dy + row) + dx;
            if (std::memcmp(d, s, rowBytes) == 0)
                continue;
            std::memcpy(RawLine(dy + row) + dx, s, rowBytes);
            wrote = true;
            if (first > last)
                first = row;
            last = row;
        }
        if (changed && first <= last)
            changed->Add(QRect(dx, dy + first, w, last - first + 1));
    }
    if (wrote) {
        version_ = NextVersion();
        written_.Add(QRect(x, y, source.Width(), source.Height()) & image_.rect());
    }
    lastCopy_ = {&source, x, y, version_, source.copiesOut_};
}

void Bitmap::TransparentBlt(int dx, int dy, int w, int h, const Bitmap& src, int sx, int sy)
{
    if (!ClipCopy(dx, dy, w, h, sx, sy, Width(), Height(), src.Width(), src.Height()))
        return;
    version_ = NextVersion();
    written_.Add(QRect(dx, dy, w, h));
    const Rows to = WritableRows(image_);
    const Rows from = &src == this ? to : ReadableRows(src.image_);
    for (int row = 0; row < h; ++row) {
        std::uint32_t* d = to[dy + row] + dx;
        const std::uint32_t* s = from[sy + row] + sx;
        // Written without a branch so that the compiler can do several pixels at once.
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = s[x];
            d[x] = (v & RgbMask) ? v : d[x];
        }
    }
}

void Bitmap::FillRect(int x, int y, int w, int h, std::uint32_t rgb)
{
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, Width()), y1 = std::min(y + h, Height());
    if (x0 >= x1 || y0 >= y1)
        return;
    version_ = NextVersion();
    written_.Add(QRect(x0, y0, x1 - x0, y1 - y0));
    const std::uint32_t value = Opaque | (rgb & RgbMask);
    for (int row = y0; row < y1; ++row)
        std::fill(RawLine(row) + x0, RawLine(row) + x1, value);
}

void Bitmap::Line(int x0, int y0, int x1, int y1, std::uint32_t rgb)
{
    // Like a pen line: from the first point up to, not including, the last.
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        SetPixel(x0, y0, rgb);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

QFont Bitmap::ToQFont(const Font& font)
{
    QFont f;
    if (!font.face.isEmpty())
        f.setFamily(font.face);
    // Point sizes are meant at 96 dots per inch, whatever the screen says.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pointSize * 96.0 / 72.0))));
    f.setBold(font.bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QSize Bitmap::TextExtent(const QString& text, const Font& font)
{
    const QFontMetrics& metrics = FontFor(font).metrics;
    return {metrics.horizontalAdvance(text), metrics.height()};
}

QRect Bitmap::InkBounds(const QString& text, const Font& font)
{
    const QFontMetrics& metrics = FontFor(font).metrics;
    return metrics.boundingRect(text).translated(0, metrics.ascent());
}

int FlushRight(const QString& text, const Bitmap::Font& font, int edge, int margin)
{
    return std::min(edge - Bitmap::TextExtent(text, font).width(),
                    edge - 1 - margin - Bitmap::InkBounds(text, font).right());
}

int FlushBottom(const QString& text, const Bitmap::Font& font, int edge, int margin)
{
    return std::min(edge - Bitmap::TextExtent(text, font).height(),
                    edge - 1 - margin - Bitmap::InkBounds(text, font).bottom());
}

void Bitmap::TextOut(int x, int y, const QString& text, const Font& font,
                     std::optional<std::uint32_t> background)
{
    if (IsEmpty())
        return;
    if (background) {
        const QSize size = TextExtent(text, font);
        FillRect(x, y, size.width(), size.height(), *background);
    }
    TextWriter(*this).Draw(x, y, text, font);
}

Bitmap::TextWriter::TextWriter(Bitmap& target) : target_(&target)
{
    if (!target.IsEmpty()) {
        target.version_ = NextVersion();
        painter_ = std::make_unique<QPainter>(&target.image_);
    }
}

Bitmap::TextWriter::~TextWriter() = default;

void Bitmap::TextWriter::Draw(int x, int y, const QString& text, const Font& font)
{
    if (!painter_)
        return;
    const CachedFont& cached = FontFor(font);
    const QSize size(cached.metrics.horizontalAdvance(text), cached.metrics.height());
    painter_->setFont(cached.font);
    painter_->setPen(QColor::fromRgb(Opaque | (font.color & RgbMask)));
    // The text is clipped to its box, so the box is all it writes.
    const QRect box(x, y, size.width() + 2, size.height());
    target_->written_.Add(box & target_->image_.rect());
    painter_->drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void Bitmap::SetImage(const QImage& image)
{
    image_ = image.convertToFormat(QImage::Format_RGB32);
    Replaced();
}

bool BmpLooksComplete(const QByteArray& data, QString* reason)
{
    return BmpLooksComplete(data, data.size(), reason);
}

bool BmpLooksComplete(const QByteArray& data, qint64 fileSize, QString* reason, qint64* dataEnd)
{
    auto fail = [reason](const char* why) {
        if (reason)
            *reason = QCoreApplication::translate("Bitmap", why);
        return false;
    };
    if (data.size() < 26 || data[0] != 'B' || data[1] != 'M')
        return fail(QT_TRANSLATE_NOOP("Bitmap", "это не файл с рисунком BMP"));
    const std::uint32_t offBits = ReadU32(data, 10);
    const std::uint32_t headerSize = ReadU32(data, 14);
    std::int64_t width = 0, height = 0;
    int bpp = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12) {
        width = ReadU16(data, 18);
        height = ReadU16(data, 20);
        bpp = ReadU16(data, 24);
    } else if (headerSize >= 40 && headerSize <= 124 &&
               data.size() >= 14 + static_cast<qsizetype>(headerSize)) {
        width = static_cast<std::int32_t>(ReadU32(data, 18));
        height = static_cast<std::int32_t>(ReadU32(data, 22));
        bpp = ReadU16(data, 28);
        compression = ReadU32(data, 30);
    } else {
        return fail(QT_TRANSLATE_NOOP("Bitmap", "заголовок рисунка повреждён"));
    }
    height = std::llabs(height);
    if (width <= 0 || height <= 0)
        return fail(QT_TRANSLATE_NOOP("Bitmap", "размеры рисунка недопустимы"));
    // Checked before decoding: a few megabytes of file could otherwise ask for hundreds of
    // megabytes of picture.
    if (width > MaxBmpSide || height > MaxBmpSide) {
        if (reason)
            *reason = QCoreApplication::translate(
                          "Bitmap", "рисунок слишком велик: %1 x %2 точек, а допускается не больше %3 x %3")
                          .arg(width)
                          .arg(height)
                          .arg(MaxBmpSide);
        return false;
    }
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return fail(QT_TRANSLATE_NOOP("Bitmap", "глубина цвета рисунка не поддерживается"));
    const std::int64_t available = static_cast<std::int64_t>(fileSize) - offBits;
    if (offBits < 14 + static_cast<std::int64_t>(headerSize) || available <= 0)
        return fail(QT_TRANSLATE_NOOP("Bitmap", "файл рисунка обрезан"));
    // Run-length packed rows cannot be checked for completeness before decoding, and the
    // game's pictures never use them.
    if (compression != 0 && compression != 3)
        return fail(QT_TRANSLATE_NOOP("Bitmap", "сжатие рисунка не поддерживается"));
    const std::int64_t needed = ((width * bpp + 31) / 32) * 4 * height;
    if (available < needed)
        return fail(QT_TRANSLATE_NOOP("Bitmap", "файл рисунка обрезан"));
    if (dataEnd)
        *dataEnd = offBits + needed;
    return true;
}

namespace {

// The last picture decoded from a file, while it is small: sheets, not the gun strip.
constexpr qsizetype MaxSharedPictureBytes = 1 << 20;
struct DecodedPicture {
    QString path;
    std::optional<FileIdentity> identity;
    QImage image;
};
DecodedPicture lastDecoded;

QString ReadFailure(const RegularFile& file)
{
    return QCoreApplication::translate("Bitmap", "файл не читается (%1)")
        .arg(QString::fromStdString(SystemReason(file.Error())));
}

enum class PlainRows { NotPlain, Done, Cut };

// The game's own pictures are plain 24-bit bitmaps: those are decoded row by row straight from the
// file, without holding the file's bytes as well. start(width, height) comes first and may refuse
// (NotPlain); then every row goes to row(y, pixels), top row 0, in the file's order. NotPlain for any
// other kind, which the general decoder takes; Cut when the file could not be read to the end. The
// headers have been checked against the file's size before.
template <class Start, class Row>
PlainRows DecodePlainRows(const std::vector<std::uint8_t>& head, RegularFile& file, qint64 dataEnd,
                          Start start, Row row)
{
    if (head.size() < 54)
        return PlainRows::NotPlain;
    const std::uint8_t* h = head.data();
    const std::uint32_t offBits = le::GetU32(h + 10);
    const std::uint32_t headerSize = le::GetU32(h + 14);
    const std::int32_t width = static_cast<std::int32_t>(le::GetU32(h + 18));
    const std::int32_t rawHeight = static_cast<std::int32_t>(le::GetU32(h + 22));
    if (headerSize < 40 || le::GetU16(h + 26) != 1 || le::GetU16(h + 28) != 24 || le::GetU32(h + 30) != 0 ||
        width <= 0 || width > MaxBmpSide || rawHeight == 0 || std::abs(rawHeight) > MaxBmpSide)
        return PlainRows::NotPlain;
    const int height = std::abs(rawHeight);
    const std::size_t stride = (static_cast<std::size_t>(width) * 24 + 31) / 32 * 4;
    if (static_cast<qint64>(offBits) + static_cast<qint64>(stride) * height != dataEnd)
        return PlainRows::NotPlain;
    if (!start(width, height))
        return PlainRows::NotPlain;
    // The first rows may already be among the header bytes; the rest follows in the file.
    std::size_t inHead = offBits < head.size() ? head.size() - offBits : 0;
    const std::uint8_t* fromHead = h + std::min<std::size_t>(offBits, head.size());
    for (std::size_t skip = offBits > head.size() ? offBits - head.size() : 0; skip > 0;) {
        std::uint8_t scrap[256];
        std::size_t got = 0;
        const std::size_t want = std::min(skip, sizeof scrap);
        if (!file.Read(scrap, want, got) || got != want)
            return PlainRows::Cut;
        skip -= got;
    }
    std::vector<std::uint8_t> bytes(stride);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width));
    for (int r = 0; r < height; ++r) {
        const std::size_t taken = std::min(inHead, stride);
        std::copy_n(fromHead, taken, bytes.begin());
        fromHead += taken;
        inHead -= taken;
        std::size_t got = 0;
        if (taken < stride &&
            (!file.Read(bytes.data() + taken, stride - taken, got) || got != stride - taken))
            return PlainRows::Cut;
        for (int x = 0; x < width; ++x)
            pixels[x] = qRgb(bytes[3 * x + 2], bytes[3 * x + 1], bytes[3 * x]);
        // Bottom-up unless the height is negative.
        row(rawHeight > 0 ? height - 1 - r : r, pixels.data());
    }
    return PlainRows::Done;
}

// Opens a bitmap file and checks its headers against its size; the first bytes read are left in head.
bool OpenBmp(const QString& path, RegularFile& file, std::vector<std::uint8_t>& head, qint64& dataEnd,
             QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!file.Open(LocalPath(path)))
        return fail(QCoreApplication::translate("Bitmap", "не удаётся открыть файл"));
    // The headers are checked against the file's size before anything else is read, and only
    // the bytes the pixels need are read after them.
    if (!file.ReadUpTo(head, 1024))
        return fail(ReadFailure(file));
    const QByteArray data(reinterpret_cast<const char*>(head.data()), static_cast<qsizetype>(head.size()));
    return BmpLooksComplete(data, static_cast<qint64>(file.Size()), error, &dataEnd);
}

// Any other kind of bitmap: the pixels are read straight in behind the headers, held once before
// decoding.
bool DecodeGeneral(const std::vector<std::uint8_t>& head, RegularFile& file, qint64 dataEnd, QImage& decoded,
                   QString* error)
{
    QByteArray data(reinterpret_cast<const char*>(head.data()), static_cast<qsizetype>(head.size()));
    if (dataEnd > data.size()) {
        const qsizetype have = data.size();
        data.resize(static_cast<qsizetype>(dataEnd));
        std::size_t got = 0;
        if (!file.Read(reinterpret_cast<std::uint8_t*>(data.data()) + have,
                       static_cast<std::size_t>(dataEnd - have), got)) {
            if (error)
                *error = ReadFailure(file);
            return false;
        }
        data.resize(have + static_cast<qsizetype>(got));
    }
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    if (!reader.read(&decoded) || decoded.isNull()) {
        if (error)
            *error = QCoreApplication::translate("Bitmap", "файл не читается как рисунок");
        return false;
    }
    return true;
}

}  // namespace

bool Bitmap::LoadBmp(const QString& path, QString* error)
{
    const std::optional<FileIdentity> identity = ReadFileIdentity(path);
    RegularFile file;
    std::vector<std::uint8_t> head;
    qint64 dataEnd = 0;
    if (!OpenBmp(path, file, head, dataEnd, error))
        return false;
    // The same picture read again, unchanged, is shared instead of decoded a second time: the
    // menu, the play screen and the editor all read "new.bmp".
    if (identity && !ChangedRecently(*identity) && lastDecoded.identity == identity &&
        lastDecoded.path == path && !lastDecoded.image.isNull()) {
        image_ = lastDecoded.image;
        Replaced();
        return true;
    }
    auto share = [&] {
        if (identity && !ChangedRecently(*identity) && image_.sizeInBytes() <= MaxSharedPictureBytes)
            lastDecoded = {path, identity, image_};
    };
    QImage rows;
    const PlainRows plain = DecodePlainRows(
        head, file, dataEnd,
        [&rows](int width, int height) {
            rows = QImage(width, height, QImage::Format_RGB32);
            return !rows.isNull();
        },
        [&rows](int y, const std::uint32_t* pixels) {
            std::copy_n(pixels, rows.width(), reinterpret_cast<std::uint32_t*>(rows.scanLine(y)));
        });
    if (plain == PlainRows::Done) {
        SetImage(rows);
        rows = QImage();
        share();
        return true;
    }
    // A plain bitmap that could not be read to its end: the file went on changing.
    if (plain == PlainRows::Cut) {
        if (error)
            *error = file.Error() != 0 ? ReadFailure(file)
                                       : QCoreApplication::translate("Bitmap", "файл рисунка обрезан");
        return false;
    }
    rows = QImage();
    QImage decoded;
    if (!DecodeGeneral(head, file, dataEnd, decoded, error))
        return false;
    SetImage(decoded);
    decoded = QImage();
    share();
    return true;
}

bool ReadBmpRows(const QString& path, const std::function<bool(int width, int height)>& start,
                 const std::function<void(int y, const std::uint32_t* pixels)>& row, QString* error)
{
    RegularFile file;
    std::vector<std::uint8_t> head;
    qint64 dataEnd = 0;
    if (!OpenBmp(path, file, head, dataEnd, error))
        return false;
    bool refused = false;
    const PlainRows plain = DecodePlainRows(
        head, file, dataEnd,
        [&](int width, int height) {
            refused = !start(width, height);
            return !refused;
        },
        row);
    if (plain == PlainRows::Done)
        return true;
    if (plain == PlainRows::Cut) {
        if (error)
            *error = file.Error() != 0 ? ReadFailure(file)
                                       : QCoreApplication::translate("Bitmap", "файл рисунка обрезан");
        return false;
    }
    if (refused) {
        if (error)
            *error = QCoreApplication::translate("Bitmap", "рисунок не помещается в памяти");
        return false;
    }
    QImage decoded;
    if (!DecodeGeneral(head, file, dataEnd, decoded, error))
        return false;
    decoded = decoded.convertToFormat(QImage::Format_RGB32);
    if (!start(decoded.width(), decoded.height())) {
        if (error)
            *error = QCoreApplication::translate("Bitmap", "рисунок не помещается в памяти");
        return false;
    }
    for (int y = 0; y < decoded.height(); ++y)
        row(y, reinterpret_cast<const std::uint32_t*>(decoded.constScanLine(y)));
    return true;
}

bool Bitmap::SaveBmp(const QString& path, QString* error) const
{
    // A plain 24-bit bitmap, written a row at a time as it is encoded: the file's bytes are never
    // all held beside the picture.
    const int width = image_.isNull() ? 0 : image_.width();
    const int height = image_.isNull() ? 0 : image_.height();
    if (width <= 0 || height <= 0) {
        if (error)
            *error = QCoreApplication::translate("Bitmap", "рисунок не кодируется");
        return false;
    }
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    const std::uint64_t pixelBytes = static_cast<std::uint64_t>(stride) * static_cast<std::uint64_t>(height);
    constexpr std::uint32_t HeadersSize = 14 + 40;
    std::uint8_t headers[HeadersSize] = {'B', 'M'};
    le::PutU32(headers + 2, static_cast<std::uint32_t>(HeadersSize + pixelBytes));
    le::PutU32(headers + 10, HeadersSize);
    le::PutU32(headers + 14, 40);
    le::PutI32(headers + 18, width);
    le::PutI32(headers + 22, height);  // positive: the bottom row comes first
    le::PutU16(headers + 26, 1);
    le::PutU16(headers + 28, 24);
    le::PutU32(headers + 34, static_cast<std::uint32_t>(pixelBytes));
    le::PutU32(headers + 38, 3780);  // 96 dots an inch
    le::PutU32(headers + 42, 3780);
    std::vector<std::uint8_t> row(stride, 0);
    const ReplaceOutcome outcome = ReplaceFileWith(LocalPath(path), [&](const ReplacementPart& put) {
        if (!put(headers, sizeof headers))
            return false;
        for (int y = height - 1; y >= 0; --y) {
            const std::uint32_t* pixels = ScanLine(y);
            for (int x = 0; x < width; ++x) {
                row[3 * x] = static_cast<std::uint8_t>(pixels[x]);
                row[3 * x + 1] = static_cast<std::uint8_t>(pixels[x] >> 8);
                row[3 * x + 2] = static_cast<std::uint8_t>(pixels[x] >> 16);
            }
            if (!put(row.data(), row.size()))
                return false;
        }
        return true;
    });
    if (outcome)
        return true;
    if (error) {
        const QString reason = QString::fromStdString(outcome.reason);
        *error = outcome.stage == ReplaceOutcome::Stage::NotCreated
            ? QCoreApplication::translate("Bitmap", "файл не создаётся (%1)").arg(reason)
            : QCoreApplication::translate("Bitmap", "файл не дописан до конца (%1)").arg(reason);
    }
    return false;
}
