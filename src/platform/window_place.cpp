// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "platform/window_place.h"

#include <QWidget>

#include <algorithm>

#include "platform/desktop.h"

QRect KeptInside(QRect place, const QRect& area)
{
    // QRect's right() is left + width - 1, hence the + 1: in an area from 0 to 99, a place 30 wide
    // gets a left of 0 to 70. The inner max keeps the upper bound from dropping below the lower,
    // which std::clamp does not allow, when place is wider than area.
    place.moveLeft(
        std::clamp(place.left(), area.left(), std::max(area.left(), area.right() + 1 - place.width())));
    place.moveTop(
        std::clamp(place.top(), area.top(), std::max(area.top(), area.bottom() + 1 - place.height())));
    return place;
}

QRect PlaceOver(Desktop& desktop, QSize outer, const QWidget& owner)
{
    QRect place(QPoint(0, 0), outer);
    place.moveCenter(owner.frameGeometry().center());
    return KeptInside(place, desktop.AvailableArea(&owner));
}

void PlaceOver(Desktop& desktop, QWidget& window, const QWidget& owner)
{
    // A window not shown yet has no frame: its client size stands for the outer one.
    window.adjustSize();
    const QRect outer = window.frameGeometry();
    const QRect place = PlaceOver(desktop, outer.size(), owner);
    // move() sets pos(), so any gap between pos() and the frame's corner is added back.
    window.move(place.topLeft() + (window.pos() - outer.topLeft()));
}

QRect FirstFree(std::initializer_list<QRect> places, std::initializer_list<QRect> taken, Desktop& desktop,
                const QWidget& owner)
{
    const QRect area = desktop.AvailableArea(&owner);
    for (const QRect& place : places) {
        if (!area.contains(place))
            continue;
        if (std::none_of(taken.begin(), taken.end(), [&](const QRect& t) { return t.intersects(place); }))
            return place;
    }
    // places must hold at least one rectangle; this fallback may still overlap a taken one.
    return KeptInside(*places.begin(), area);
}
