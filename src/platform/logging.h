// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QLoggingCategory>

// Why the game is silent, a picture fell back or a file was not kept. Silent unless asked for:
// QT_LOGGING_RULES="orvanta.*=true" prints them all on stderr.
Q_DECLARE_LOGGING_CATEGORY(LogSound)     // orvanta.sound: the output device, the sound files, pauses
Q_DECLARE_LOGGING_CATEGORY(LogPictures)  // orvanta.pictures: pictures not read and what is drawn instead
Q_DECLARE_LOGGING_CATEGORY(LogFiles)     // orvanta.files: settings, scores and maps not read or written
