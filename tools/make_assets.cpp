// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// Writes the game's sprite sheet and level maps into a folder: make_assets <folder>.
#include "tools/art/assets.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_assets <folder>\n");
        return 2;
    }
    // The title needs fonts, hence an application, but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString error;
    if (!WriteAssets(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "make_assets: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
