// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// Draws the pictures the program carries inside it, as PNG files:
//   make_pictures icons <folder> <size>...   the program's icon, <folder>/<size>.png
//   make_pictures tools <folder>             the editor palette's tool pictures, <folder>/tool0.png .. tool4.png
#include "tools/art/art.h"
#include "files/safe_write.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

// Encodes the whole picture in memory and hands the finished bytes to ReplaceFile, so an encoding
// that fails returns false before path is touched.
bool WritePng(const QString& path, const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG") || png.isEmpty())
        return false;
    return static_cast<bool>(ReplaceFile(QFile::encodeName(path).toStdString(),
                                         reinterpret_cast<const std::uint8_t*>(png.constData()),
                                         static_cast<std::size_t>(png.size())));
}

int Usage()
{
    std::fprintf(stderr, "usage: make_pictures icons <folder> <size>... | make_pictures tools <folder>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    const QByteArray kind(argv[1]);
    if (kind != "icons" && kind != "tools")
        return Usage();
    // The Qt platform is picked while QGuiApplication is constructed, so the variable must be set
    // before that. Offscreen lets the tool run without a display; a value that is already set is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QDir folder(QString::fromLocal8Bit(argv[2]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_pictures: cannot create %s\n", argv[2]);
        return 1;
    }
    // Pictures are all drawn before the first one is written, so a bad size late in the list ends
    // the run with no picture written.
    QList<std::pair<QString, QImage>> pictures;
    if (kind == "tools") {
        // Counts through the tool constants as integers and puts each value in the file name, so
        // renumbering them renames the files.
        for (int tool = ToolLine; tool <= ToolBrush; ++tool)
            pictures.append({QStringLiteral("tool%1.png").arg(tool), DrawToolPicture(tool)});
    } else {
        for (int i = 3; i < argc; ++i) {
            bool ok = false;
            const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
            // toInt clears ok for text that is no number and for one too big for an int. Exit code
            // 2 means bad arguments, 1 a failure on disk.
            if (!ok || size < 1 || size > 1024) {
                std::fprintf(stderr, "make_pictures: %s is no icon size\n", argv[i]);
                return 2;
            }
            pictures.append({QStringLiteral("%1.png").arg(size), DrawProgramIcon(size)});
        }
    }
    for (const auto& [name, image] : pictures) {
        const QString path = folder.filePath(name);
        // The first failure ends the run; pictures written before it stay in the folder.
        if (!WritePng(path, image)) {
            std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
