// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "shell/pointer_aim.h"

int PointerAim::Poll(std::optional<QPoint> pointer, QPoint hold, const QRect& picture)
{
    wantsHold_ = false;
    const bool first = !captured_;
    captured_ = true;
    int turn = 0;
    if (holding_) {
        hold_ = hold;
        // At the start of a play the pointer may be anywhere: over the palette, or beside the window
        // after a key started the play. Only a pointer over the picture aims; any other is just
        // brought back.
        if (pointer && (!first || picture.contains(*pointer)))
            turn = pointer->x() - hold.x();
        wantsHold_ = !pointer || *pointer != hold;
        seen_ = pointer;
        return turn;
    }
    // A free pointer: the movement between two positions over the window.
    if (pointer && seen_ && !first)
        turn = pointer->x() - seen_->x();
    seen_ = pointer;
    return turn;
}

void PointerAim::Held(bool tookEffect)
{
    if (tookEffect) {
        seen_ = hold_;
        return;
    }
    // The pointer is still where the poll saw it, which is where its free movement counts from.
    holding_ = false;
}

void PointerAim::Release()
{
    captured_ = false;
    wantsHold_ = false;
    seen_.reset();
}
