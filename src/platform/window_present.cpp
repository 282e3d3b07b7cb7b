// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "platform/window_present.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/logging.h"

namespace {

// The X server's connection, asked of Qt once; none on any other window system.
xcb_connection_t* XConnection()
{
    static xcb_connection_t* const connection = []() -> xcb_connection_t* {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return nullptr;
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        return x11 ? x11->connection() : nullptr;
    }();
    return connection;
}

// Window systems whose backing store is a single image that keeps its pixels between paints, so that
// what is written into it outside a paint is what the next flush shows and what the next paint keeps.
bool KeepsOneImage()
{
    static const bool keeps =
        QGuiApplication::platformName() == QLatin1String("offscreen") || XConnection() != nullptr;
    return keeps;
}

bool IsPlainRgb32(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return true;
    default:
        return false;
    }
}

// One row of widget pixels from `left` to `right` (exclusive), written to `out`.
void CopyRow(QRgb* out, int left, int right, int y, const QImage& picture, QPoint corner, int multiple)
{
    constexpr QRgb black = 0xff000000u;
    const int top = corner.y();
    if (y < top || y >= top + picture.height() * multiple) {
        std::fill(out, out + (right - left), black);
        return;
    }
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine((y - top) / multiple));
    const int shownLeft = std::clamp(corner.x(), left, right);
    const int shownRight = std::clamp(corner.x() + picture.width() * multiple, left, right);
    std::fill(out, out + (shownLeft - left), black);
    QRgb* shown = out + (shownLeft - left);
    if (multiple == 1) {
        std::memcpy(shown, line + (shownLeft - corner.x()), sizeof(QRgb) * (shownRight - shownLeft));
    } else {
        for (int x = shownLeft; x < shownRight; ++x)
            *shown++ = line[(x - corner.x()) / multiple];
    }
    std::fill(out + (shownRight - left), out + (right - left), black);
}

// The colour of one pixel of an X window, asked of the server; nothing when it cannot say.
std::optional<QRgb> ServerPixel(xcb_connection_t* connection, WId window, QPoint at)
{
    const xcb_get_image_cookie_t cookie =
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_drawable_t>(window),
                      static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y()), 1, 1, ~0u);
    xcb_generic_error_t* error = nullptr;
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, cookie, &error);
    std::free(error);
    if (!reply)
        return std::nullopt;
    std::optional<QRgb> pixel;
    if (xcb_get_image_data_length(reply) >= 4) {
        const std::uint8_t* b = xcb_get_image_data(reply);
        pixel = xcb_get_setup(connection)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST
            ? QRgb(b[0] | b[1] << 8 | b[2] << 16)
            : QRgb(b[3] | b[2] << 8 | b[1] << 16);
    }
    std::free(reply);
    return pixel;
}

// Whether pixels written into a window's image outside a paint reach the X server when flushed. Qt sends
// a flushed area straight from its image when it shares that image with the server, but without shared
// memory (a remote server, or one that refuses it) it sends only what was painted, and on a server whose
// pixels are laid out otherwise it converts into another image at the end of each paint: either way
// written pixels would never show. Asked once for each image Qt makes for the window, with one pixel this frame
// changed, after its flush; the answer is the server's own.
class ReachCheck {
public:
    enum class Answer { Unknown, Reaches, DoesNot };

    Answer For(const QImage& image) const { return SameImage(image) ? answer_ : Answer::Unknown; }

    void Note(const QImage& image, Answer answer)
    {
        bits_ = image.constBits();
        size_ = image.size();
        answer_ = answer;
    }

private:
    bool SameImage(const QImage& image) const { return image.constBits() == bits_ && image.size() == size_; }

    const uchar* bits_ = nullptr;
    QSize size_;
    Answer answer_ = Answer::Unknown;
};

ReachCheck& Reach()
{
    static ReachCheck reach;
    return reach;
}

constexpr char NotReached[] = "the pixels written did not reach the X server";

// Why the area cannot be written straight, or nothing when it can; *image is then the window's.
const char* CannotWrite(const QWidget& widget, const QImage& picture, int multiple, const QRegion& area,
                        QImage** image, QPoint offset)
{
    if (!KeepsOneImage())
        return "the window system keeps no single image for the window";
    if (multiple < 1)
        return "the picture is scaled by a fraction";
    if (picture.isNull() || !IsPlainRgb32(picture))
        return "the picture is not in 32-bit pixels";
    if (!widget.isVisible())
        return "the window is not shown";
    const QWindow* handle = widget.window()->windowHandle();
    QBackingStore* store = widget.backingStore();
    *image = store ? dynamic_cast<QImage*>(store->paintDevice()) : nullptr;
    if (!handle || !*image)
        return "the window has no image of its own yet";
    if (handle->devicePixelRatio() != 1.0 || (*image)->devicePixelRatio() != 1.0)
        return "the screen is scaled";
    if (!IsPlainRgb32(**image))
        return "the window's pixels are not 32-bit";
    // Writing into a shared image would give the window's image a copy of its own, away from Qt's.
    if (!(*image)->isDetached())
        return "the window's image is shared";
    if (Reach().For(**image) == ReachCheck::Answer::DoesNot)
        return NotReached;
    if (!(*image)->rect().contains(area.boundingRect().translated(offset)) ||
        !widget.rect().contains(area.boundingRect()))
        return "the window has not been painted at its size yet";
    for (const QObject* child : widget.children()) {
        const auto* over = qobject_cast<const QWidget*>(child);
        if (over && over->isVisible() && area.intersects(over->geometry()))
            return "a child widget covers the area";
    }
    return nullptr;
}

// Says how frames reach the window whenever that changes. The reasons are the literals above, so that
// the same reason is the same pointer.
void Report(const char* cannot)
{
    static const char* const unsaid = "";
    static const char* last = unsaid;
    if (cannot == last)
        return;
    last = cannot;
    if (cannot)
        qCInfo(LogPictures, "frames are painted through the window's paint events: %s", cannot);
    else
        qCInfo(LogPictures, "frames are written straight into the window's backing store");
}

}  // namespace

bool PresentInBackingStore(QWidget& widget, const QImage& picture, QPoint corner, int multiple,
                           const QRegion& area)
{
    if (area.isEmpty())
        return true;
    QWidget* window = widget.window();
    const QPoint offset = widget.mapTo(window, QPoint(0, 0));
    QImage* image = nullptr;
    const char* cannot = CannotWrite(widget, picture, multiple, area, &image, offset);
    Report(cannot);
    if (cannot)
        return false;
    // Writing starts no paint, so nothing waits for the window system to finish reading an earlier
    // flush of the same pixels; at worst it shows some of this frame's pixels one flush early, and
    // this flush shows them all. Until the X server is known to receive them, one pixel this frame
    // changes is kept to ask it about.
    xcb_connection_t* connection = XConnection();
    const bool asking = connection && Reach().For(*image) == ReachCheck::Answer::Unknown;
    std::optional<QPoint> probe;  // in the window
    static std::vector<QRgb> row;
    for (const QRect& rect : area) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            auto* out = reinterpret_cast<QRgb*>(image->scanLine(y + offset.y())) + rect.left() + offset.x();
            if (!asking || probe) {
                CopyRow(out, rect.left(), rect.right() + 1, y, picture, corner, multiple);
                continue;
            }
            row.resize(static_cast<std::size_t>(rect.width()));
            CopyRow(row.data(), rect.left(), rect.right() + 1, y, picture, corner, multiple);
            for (int i = 0; i < rect.width() && !probe; ++i)
                if (((out[i] ^ row[static_cast<std::size_t>(i)]) & 0xffffffu) != 0)
                    probe = QPoint(rect.left() + i, y) + offset;
            std::copy(row.begin(), row.end(), out);
        }
    }
    widget.backingStore()->flush(area.translated(offset), window->windowHandle());
    if (probe) {
        const QRgb written = image->pixel(*probe) & 0xffffffu;
        const std::optional<QRgb> shown = ServerPixel(connection, window->windowHandle()->winId(), *probe);
        const bool reaches = shown && *shown == written;
        Reach().Note(*image, reaches ? ReachCheck::Answer::Reaches : ReachCheck::Answer::DoesNot);
        if (!reaches) {
            Report(NotReached);
            return false;
        }
    }
    return true;
}
