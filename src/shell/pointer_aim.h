// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <optional>

#include <QPoint>
#include <QRect>

// How the mouse turns the gun while a play is in front, one cursor poll at a time. Where the window
// system lets the program move the pointer, the pointer is held at a point of the window and every
// poll turns the gun by its distance from there, a degree a pixel. Where it does not (Wayland; an
// X server that refused a move), the gun turns by the pointer's own movement between two polls that
// both saw it over the window: the pointer is free there, and one that leaves the window leaves the gun
// where it is.
class PointerAim {
public:
    explicit PointerAim(bool holding = true) : holding_(holding) {}

    // One poll of a play in front in the active window. pointer: where the pointer is, in client
    // coordinates, none when it is not over the window; hold: where a held pointer is put back; picture:
    // the picture's area in the client. Returns the turn in degrees, to the right when positive.
    int Poll(std::optional<QPoint> pointer, QPoint hold, const QRect& picture);
    // Whether the poll just made wants the pointer put back at hold.
    bool WantsHold() const { return wantsHold_; }
    // The pointer was put back, or was not: from a refused move on, the pointer stays free.
    void Held(bool tookEffect);
    // The play left the front or the window the desktop's focus: the next poll starts afresh.
    void Release();
    bool Holding() const { return holding_; }
    // Where the last poll leaves the pointer, as far as it knows.
    std::optional<QPoint> Seen() const { return seen_; }

private:
    bool holding_;
    bool captured_ = false;
    bool wantsHold_ = false;
    std::optional<QPoint> seen_;
    std::optional<QPoint> hold_;
};
