// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "platform/fonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/bitmap.h"
#include "platform/form_font.h"
#include "support/fake_prompts.h"

namespace {

QString FamilyOf(const QFont& font) { return QFontInfo(font).family(); }

// Each test starts from the system's face alone, as a program does before it loads its fonts, and
// leaves Tahoma in use again as the test program's start put it.
class GameFontsTest : public testing::Test {
protected:
    void SetUp() override
    {
        QFontDatabase::removeAllApplicationFonts();
        QApplication::setFont(systemFont);
    }
    void TearDown() override { UseGameFonts(); }

    const QFont systemFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    FakePrompts prompts;
};

TEST_F(GameFontsTest, DebiansTahomaBecomesTheFaceOfTheWindowsAndOfThePicturesTexts)
{
    ASSERT_TRUE(QFile::exists(WineFontFolder() + QStringLiteral("/tahoma.ttf")))
        << "scripts/setup.sh installs fonts-wine";
    ASSERT_TRUE(UseGameFonts());
    EXPECT_EQ(FamilyOf(QApplication::font()), QStringLiteral("Tahoma"));
    EXPECT_EQ(QApplication::font().pixelSize(), 11);  // 8 points at 96 dots per inch
    EXPECT_EQ(FamilyOf(FormFont()), QStringLiteral("Tahoma"));
    QMessageBox box;
    EXPECT_EQ(FamilyOf(box.font()), QStringLiteral("Tahoma"));
    // The picture's texts in the default face (score, chances, counts) and those that name Tahoma.
    EXPECT_EQ(FamilyOf(Bitmap::ToQFont({{}, 15, 0})), QStringLiteral("Tahoma"));
    EXPECT_EQ(FamilyOf(Bitmap::ToQFont({QStringLiteral("Tahoma"), 13, 0})), QStringLiteral("Tahoma"));
    QFont bold(QStringLiteral("Tahoma"));
    bold.setBold(true);
    EXPECT_EQ(FamilyOf(bold), QStringLiteral("Tahoma"));
    EXPECT_TRUE(prompts.shown.empty());
}

enum class Missing { NoFiles, NotAFont, AFolder, APipe, AnotherFace };

class GameFontsMissingTest : public GameFontsTest, public testing::WithParamInterface<Missing> {};

TEST_P(GameFontsMissingTest, WithoutTahomaTheSystemsFaceStaysAndNothingIsSaid)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("tahoma.ttf"));
    switch (GetParam()) {
    case Missing::NoFiles:
        break;
    case Missing::NotAFont: {
        QFile bad(file);
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write(QByteArray(5000, '\x01'));
        break;
    }
    case Missing::AFolder:
        ASSERT_TRUE(QDir().mkdir(file));
        break;
    case Missing::APipe:
        // Opening a pipe to read waits for a writer, for ever if none comes.
        ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        break;
    case Missing::AnotherFace:
        ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), file));
        break;
    }
    const QStringList families = QFontDatabase::families();
    EXPECT_FALSE(UseGameFonts(folder.path()));
    EXPECT_EQ(QApplication::font(), systemFont);
    EXPECT_EQ(QFontDatabase::families(), families);
    // The windows still ask for Tahoma and get a condensed sans in its place.
    EXPECT_NE(FamilyOf(FormFont()), QStringLiteral("Tahoma"));
    EXPECT_FALSE(FamilyOf(FormFont()).isEmpty());
    EXPECT_TRUE(prompts.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, GameFontsMissingTest,
                         testing::Values(Missing::NoFiles, Missing::NotAFont, Missing::AFolder,
                                         Missing::APipe, Missing::AnotherFace));

}  // namespace
