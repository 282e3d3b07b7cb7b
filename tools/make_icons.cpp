// Draws the program's icon as PNG files, one per size: make_icons <folder> <size>... writes <folder>/<size>.png.
#include "art/art.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

// Checks the arguments, makes the folder, then draws and saves one icon per size. Exit code 2
// means bad arguments, 1 a failed folder or file.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icons <folder> <size>...\n");
        return 2;
    }
    // Must come before QGuiApplication, which picks its platform plugin when constructed; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_icons: cannot create %s\n", argv[1]);
        return 1;
    }
    // Sizes are checked one by one, so "16 x" writes 16.png before failing on "x".
    for (int i = 2; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "make_icons: %s is no icon size\n", argv[i]);
            return 2;
        }
        const QString path = folder.filePath(QStringLiteral("%1.png").arg(size));
        // The data reaches the final name only in commit(); leaving earlier discards it and keeps
        // an old icon.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !DrawProgramIcon(size).save(&file, "PNG") || !file.commit()) {
            std::fprintf(stderr, "make_icons: cannot write %s: %s\n", qPrintable(path),
                         qPrintable(file.errorString()));
            return 1;
        }
    }
    return 0;
}
