// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <vector>

#include <QRect>

// Parts of a picture as a few rectangles: the parts written since they were last copied out, or
// the parts of a target that a copy changed. Rectangles that touch are joined, and beyond a handful
// a new one is joined to the one it grows least, so keeping track costs next to nothing.
class Damage {
public:
    static constexpr int MaxRects = 8;

    void Add(QRect rect);
    void Clear() { rects_.clear(); }
    bool Empty() const { return rects_.empty(); }
    const std::vector<QRect>& Rects() const { return rects_; }
    // The smallest rectangle holding them all; empty when there is none.
    QRect Bounds() const;

private:
    std::vector<QRect> rects_;
};
