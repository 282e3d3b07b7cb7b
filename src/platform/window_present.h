// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>

class QWidget;

// Shows parts of a picture in a widget at once, without a paint event: the pixels are written straight
// into the window's backing store and only those parts are flushed to the window system. A paint event
// costs a round of Qt's repaint machinery and, on X11, a round trip to the server whenever the area was
// flushed before, which is every frame of a moving ball; this costs a copy and one request.
//
// The picture lies at `corner` of the widget, each of its pixels `multiple` widget pixels square; the
// widget's pixels outside it are black, as the widget's own paint event leaves them. `area` is in the
// widget's pixels. Returns false, having written nothing, where this cannot be done exactly: a window
// system whose backing store is not one image kept between paints (only X11 and the offscreen one keep
// it), a scaled screen, a picture scaled by a fraction, a child widget over the area, a window not yet
// painted. The caller then repaints the area through the widget as usual.
bool PresentInBackingStore(QWidget& widget, const QImage& picture, QPoint corner, int multiple,
                           const QRegion& area);
