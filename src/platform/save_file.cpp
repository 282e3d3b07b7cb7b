/*
 * Sends the bytes to QSaveFile's temporary file, which takes the target's name only at commit.
 */
#include "save_file.h"

#include <QSaveFile>

bool SaveFileWhole(const QString& path, const QByteArray& data, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = QStringLiteral("файл не создаётся (%1)").arg(file.errorString());
        return false;
    }
    qint64 written = 0;
    qint64 step = 0;
    // One write may take fewer bytes than offered, so the rest is offered again; 0 or -1 ends the
    // loop, and empty data skips it and still commits.
    while (written < data.size() && (step = file.write(data.constData() + written, data.size() - written)) > 0)
        written += step;
    if (written != data.size()) {
        if (error)
            *error = QStringLiteral("файл не дописан до конца (%1)").arg(file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = QStringLiteral("файл не дописан до конца (%1)").arg(file.errorString());
        return false;
    }
    return true;
}
