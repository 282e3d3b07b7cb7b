// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <QSettings>

#include <gtest/gtest.h>

#include "sound/sound_switch.h"
#include "support/recording_output.h"
#include "support/temp_folder.h"

namespace {

class SwitchTest : public ::testing::Test {
protected:
    QString SettingsFile() const { return QString::fromStdString(folder_.File("orvanta.conf")); }

    TempFolder folder_;
    RecordingOutput output_;
};

TEST_F(SwitchTest, SoundIsOnTheFirstTime)
{
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    SoundSwitch sound(output_, settings);
    EXPECT_TRUE(sound.On());
    EXPECT_EQ(output_.switches, std::vector<bool>{true});
    sound.Play(SoundEffect::Burst, 4);
    EXPECT_EQ(output_.played, (std::vector<RecordingSounds::Played>{{SoundEffect::Burst, 4}}));
}

TEST_F(SwitchTest, OffLetsNothingThroughUntilOnAgain)
{
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    SoundSwitch sound(output_, settings);
    sound.Toggle();
    EXPECT_FALSE(sound.On());
    sound.Play(SoundEffect::Launch, 0);
    EXPECT_TRUE(output_.played.empty());
    sound.Toggle();
    sound.Play(SoundEffect::Launch, 0);
    EXPECT_EQ(output_.Effects(), (std::vector<SoundEffect>{SoundEffect::Launch}));
    // The output was told each time, so that it can rest while off.
    EXPECT_EQ(output_.switches, (std::vector<bool>{true, false, true}));
}

TEST_F(SwitchTest, TheChoiceIsKeptForTheNextRun)
{
    {
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        SoundSwitch sound(output_, settings);
        sound.Toggle();
        // Written at once: a run that ends abruptly keeps the choice too.
        EXPECT_TRUE(std::filesystem::exists(folder_.File("orvanta.conf")));
    }
    {
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        SoundSwitch sound(output_, settings);
        EXPECT_FALSE(sound.On());
        EXPECT_EQ(output_.switches.back(), false);
        sound.Toggle();
    }
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    EXPECT_TRUE(SoundSwitch(output_, settings).On());
}

} // namespace
