// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QLoggingCategory>
#include <QSettings>

#include <gtest/gtest.h>

#include "platform/logging.h"
#include "sound/sound_switch.h"
#include "support/caught_log.h"
#include "support/temp_folder.h"

namespace {

// Checks what the program's three logging categories let through, first by default and then under
// filter rules a test installs. Qt keeps such rules for the whole process, so they are cleared
// after each test. The second test feeds OpenSettings an oversized file and reads what was logged
// through CaughtLog.
class LoggingTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Rules from the environment outrank the program's; the defaults cannot be seen under them.
        if (qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
            GTEST_SKIP() << "QT_LOGGING_RULES is set";
    }
    // Runs even when an ASSERT has ended the test early, so a failure leaves no category switched
    // on.
    void TearDown() override { QLoggingCategory::setFilterRules(QString()); }

    TempFolder folder_;
};

TEST_F(LoggingTest, TheGamesCategoriesSayNothingButWarningsUntilAskedFor)
{
    const struct {
        const QLoggingCategory& category;
        const char* name;
    } categories[] = {
        {LogSound(), "orvanta.sound"}, {LogPictures(), "orvanta.pictures"}, {LogFiles(), "orvanta.files"}};
    for (const auto& c : categories) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.category.categoryName(), c.name);
        EXPECT_FALSE(c.category.isDebugEnabled());
        EXPECT_FALSE(c.category.isInfoEnabled());
        EXPECT_TRUE(c.category.isWarningEnabled());
    }
    QLoggingCategory::setFilterRules(QStringLiteral("orvanta.*=true"));
    for (const auto& c : categories) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.category.isDebugEnabled());
        EXPECT_TRUE(c.category.isInfoEnabled());
    }
}

TEST_F(LoggingTest, ASettingsFileLeftAloneIsToldOnlyWhenItsCategoryIsOn)
{
    const std::string path = folder_.File("orvanta.conf");
    // The padding alone is MaxSettingsSize bytes, so the 17 bytes of settings before it push the
    // file over the limit. The temporary stream closes at the end of the statement, before
    // OpenSettings looks at the file.
    std::ofstream(path, std::ios::binary) << "[sound]\non=false\n" << std::string(MaxSettingsSize, ' ');
    const QString settingsPath = QString::fromStdString(path);

    CaughtLog log;
    EXPECT_EQ(OpenSettings(settingsPath), nullptr);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();

    QLoggingCategory::setFilterRules(QStringLiteral("orvanta.files=true"));
    EXPECT_EQ(OpenSettings(settingsPath), nullptr);
    // The first call added no line, so the count is still one; an ASSERT, because lines[0] needs
    // it.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0],
              "orvanta.files: settings " + path + " not used, nothing is remembered: the file is too big");
}

}  // namespace
