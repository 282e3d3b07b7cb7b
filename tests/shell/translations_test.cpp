// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// The program loads Qt's Russian texts at start; the setup script installs them.
TEST(QtTranslationsTest, TheStandardButtonsAndDialogsSpeakRussian)
{
    QTranslator qtTexts;
    ASSERT_TRUE(qtTexts.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        << "install qt6-translations-l10n";
    QCoreApplication::installTranslator(&qtTexts);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("&Имя файла:"));
    QCoreApplication::removeTranslator(&qtTexts);
}

}  // namespace
