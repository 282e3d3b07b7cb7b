// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "platform/damage.h"

#include <limits>

namespace {

// Keeps written areas as a short list in which no two rectangles touch. Add merges on contact, or
// by least growth when the list is full, and Bounds only reads the result. Area multiplies in 64
// bits, so the product of two large sides does not overflow.
qint64 Area(const QRect& r) { return static_cast<qint64>(r.width()) * r.height(); }

}  // namespace

void Damage::Add(QRect rect)
{
    if (rect.isEmpty())
        return;
    // Joining may make the new rectangle touch others; those are taken in as well.
    for (std::size_t i = 0; i < rects_.size();) {
        // Widened by one pixel, so rectangles that merely share an edge or a corner are joined
        // too.
        if (rects_[i].adjusted(-1, -1, 1, 1).intersects(rect)) {
            rect = rect.united(rects_[i]);
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    if (rects_.size() < MaxRects) {
        rects_.push_back(rect);
        return;
    }
    std::size_t best = 0;
    qint64 bestGrowth = std::numeric_limits<qint64>::max();
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        const qint64 growth = Area(rects_[i].united(rect)) - Area(rects_[i]);
        if (growth < bestGrowth) {
            bestGrowth = growth;
            best = i;
        }
    }
    const QRect joined = rects_[best].united(rect);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(best));
    // One rectangle was just taken out, so this call finds room and goes no deeper.
    Add(joined);
}

QRect Damage::Bounds() const
{
    QRect bounds;
    for (const QRect& r : rects_)
        bounds = bounds.united(r);
    return bounds;
}
