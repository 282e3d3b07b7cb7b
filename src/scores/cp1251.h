// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QByteArray>
#include <QString>

// The Windows-1251 code page, in which game.hs keeps names. Every character that
// the code page cannot hold becomes one '?', so a name never loses letters silently.
QByteArray ToWindows1251(const QString& text);
QString FromWindows1251(const char* bytes, int length);
