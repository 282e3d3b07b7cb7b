// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// Test entry point for everything that draws text or makes widgets: those need
// an application object. Runs headless unless a display is asked for.
#include <QApplication>

#include <gtest/gtest.h>

#include "platform/fonts.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseGameFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
