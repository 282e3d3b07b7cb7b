// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QRect>
#include <QSize>

#include <initializer_list>

class Desktop;
class QWidget;

// A rectangle moved the least that keeps it whole inside area (its top-left corner inside when larger).
QRect KeptInside(QRect place, const QRect& area);

// The outer rectangle of a window of outer size centred over owner's outer frame and whole on the
// available area of owner's screen.
QRect PlaceOver(Desktop& desktop, QSize outer, const QWidget& owner);
// Moves window so: a window that serves owner opens over it.
void PlaceOver(Desktop& desktop, QWidget& window, const QWidget& owner);

// The first of the rectangles whose windows would be whole on the available area of owner's screen and
// over none of the others' frames; the first, kept inside, when none is.
QRect FirstFree(std::initializer_list<QRect> places, std::initializer_list<QRect> taken, Desktop& desktop,
                const QWidget& owner);
