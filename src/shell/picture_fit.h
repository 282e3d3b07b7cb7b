// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the picture stands in the window's client area and at what size.
struct PictureFit {
    QPoint corner;     // the picture's top-left corner in the client
    QSize size;        // the picture's size in the client
    int multiple = 1;  // client pixels per picture pixel when whole, else 0
    double scale = 1;  // client pixels per picture pixel

    QRect Target() const { return {corner, size}; }
    bool Smooth() const { return multiple == 0; }
    // The picture's pixel under a client point (possibly outside the picture).
    QPoint ToPicture(QPoint client) const;
    // The client area that shows an area of the picture, whole pixels included.
    QRect ToClient(const QRect& area) const;
};

// The picture centred in a client of its own size or larger, at the largest whole multiple that fits;
// in a client too small for it, at the largest size that fits, its aspect kept.
PictureFit FitPicture(QSize picture, QSize client);

// The client size that shows the picture whole in room, scaled down with its aspect kept when the room is
// smaller than the picture, never scaled up.
QSize ShrunkClient(QSize picture, QSize room);
