// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A picture as an uncompressed 24-bit Windows bitmap file, bottom-up, rows padded to 4 bytes.
QByteArray EncodeBmp24(const QImage& image);

// Writes the sprite sheet "new.bmp" and the level maps (LevelFileName) into folder, which is created if
// need be. Each file is replaced only once its new version is complete. On failure error says which file.
bool WriteAssets(const QString& folder, QString* error = nullptr);
