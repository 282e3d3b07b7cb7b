// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "platform/window_present.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>

#include "platform/logging.h"

namespace {

// Whether every screen of an X server shows its windows in red, green, blue order, 8 bits each in 32-bit
// pixels. On any other, Qt may paint into an image of its own and convert it into the one it sends at
// the end of each paint, so that pixels written outside a paint would never reach the window.
bool ScreensAreRgb32(xcb_connection_t* connection)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (!setup)
        return false;
    bool rgb = true;
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
        const xcb_screen_t* screen = screens.data;
        bool found = false;
        for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths))
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
                 xcb_visualtype_next(&visuals)) {
                const xcb_visualtype_t* visual = visuals.data;
                if (visual->visual_id != screen->root_visual)
                    continue;
                found = true;
                rgb = rgb && (depths.data->depth == 24 || depths.data->depth == 32) &&
                    visual->red_mask == 0xff0000u && visual->green_mask == 0xff00u &&
                    visual->blue_mask == 0xffu;
            }
        rgb = rgb && found;
    }
    return rgb;
}

// Window systems whose backing store is a single image that keeps its pixels between paints, so that
// what is written into it outside a paint is what the next flush shows and what the next paint keeps.
bool KeepsOneImage()
{
    static const bool keeps = [] {
        const QString platform = QGuiApplication::platformName();
        bool one = platform == QLatin1String("offscreen");
        if (platform == QLatin1String("xcb")) {
            const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
            one = x11 && x11->connection() && ScreensAreRgb32(x11->connection());
        }
        if (one)
            qCInfo(LogPictures, "frames are written straight into the window's backing store");
        else
            qCInfo(LogPictures, "frames are painted through the window's paint events on %s",
                   qPrintable(platform));
        return one;
    }();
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

}  // namespace

bool PresentInBackingStore(QWidget& widget, const QImage& picture, QPoint corner, int multiple,
                           const QRegion& area)
{
    if (area.isEmpty())
        return true;
    if (!KeepsOneImage() || multiple < 1 || picture.isNull() || !IsPlainRgb32(picture) || !widget.isVisible())
        return false;
    QWidget* window = widget.window();
    QWindow* handle = window->windowHandle();
    QBackingStore* store = widget.backingStore();
    if (!handle || !store || handle->devicePixelRatio() != 1.0)
        return false;
    auto* image = dynamic_cast<QImage*>(store->paintDevice());
    if (!image || !IsPlainRgb32(*image) || image->devicePixelRatio() != 1.0)
        return false;
    const QPoint offset = widget.mapTo(window, QPoint(0, 0));
    const QRegion inWindow = area.translated(offset);
    if (!image->rect().contains(inWindow.boundingRect()) || !widget.rect().contains(area.boundingRect()))
        return false;
    // A child widget over the area is painted by its own paint event.
    for (const QObject* child : widget.children()) {
        const auto* over = qobject_cast<const QWidget*>(child);
        if (over && over->isVisible() && area.intersects(over->geometry()))
            return false;
    }
    // Writing starts no paint, so nothing waits for the window system to finish reading an earlier
    // flush of the same pixels; at worst it shows some of this frame's pixels one flush early, and
    // this flush shows them all.
    for (const QRect& rect : area) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            auto* out = reinterpret_cast<QRgb*>(image->scanLine(y + offset.y())) + rect.left() + offset.x();
            CopyRow(out, rect.left(), rect.right() + 1, y, picture, corner, multiple);
        }
    }
    store->flush(inWindow, handle);
    return true;
}
