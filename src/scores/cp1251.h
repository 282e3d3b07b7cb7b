// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QByteArray>
#include <QString>

// The Windows-1251 code page, in which game.hs keeps names. Every character that
// the code page cannot hold becomes one '?', so a name never loses letters silently.
QByteArray ToWindows1251(const QString& text);
QString FromWindows1251(const char* bytes, int length);
// Whether the code page holds every character of text as it is, without a '?' in its place.
bool FitsWindows1251(const QString& text);
