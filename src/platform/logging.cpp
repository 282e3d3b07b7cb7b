// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "platform/logging.h"

// Warnings and worse only by default, so the messages written with qCInfo and qCDebug stay quiet.
Q_LOGGING_CATEGORY(LogSound, "orvanta.sound", QtWarningMsg)
Q_LOGGING_CATEGORY(LogPictures, "orvanta.pictures", QtWarningMsg)
Q_LOGGING_CATEGORY(LogFiles, "orvanta.files", QtWarningMsg)
