// Writes the editor palette's tool pictures as tool0.png .. tool4.png into a folder:
// make_palette_art <folder>.
#include "art/art.h"
#include "files/safe_write.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

// Draws each tool picture, encodes it as PNG in memory and hands the finished bytes to
// ReplaceFile. The first failure ends the run with code 1, leaving earlier pictures written.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_palette_art <folder>\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_palette_art: cannot create %s\n", argv[1]);
        return 1;
    }
    // Counts on the ToolPicture values being consecutive, since the number picks both the picture
    // and the file name: ToolDisc is 2 and becomes tool2.png.
    for (int tool = ToolLine; tool <= ToolBrush; ++tool) {
        const QString path = folder.filePath(QStringLiteral("tool%1.png").arg(tool));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // A buffer has no file name to tell the format by, so it is named here.
        DrawToolPicture(tool).save(&buffer, "PNG");
        // With nothing encoded, ReplaceFile is not called.
        if (png.isEmpty() || !ReplaceFile(QFile::encodeName(path).toStdString(),
                                          reinterpret_cast<const std::uint8_t*>(png.constData()),
                                          static_cast<std::size_t>(png.size()))) {
            std::fprintf(stderr, "make_palette_art: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
