#pragma once

#include <QByteArray>
#include <QString>

// Replaces path with data only once data is written whole; on failure the old
// file stays as it was and error says why. Writes unbuffered: a buffered save
// file can miss an error met while flushing at commit and report success.
bool SaveFileWhole(const QString& path, const QByteArray& data, QString* error = nullptr);
