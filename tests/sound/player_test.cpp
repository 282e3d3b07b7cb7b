// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include "sound/al_player.h"
#include "sound/sound_files.h"
#include "tools/sound/sounds.h"
#include "support/caught_log.h"
#include "support/temp_folder.h"

namespace {

// OpenAL reads its settings once per process: every test here plays into a
// wave file instead of a sound card, so that it runs on machines without one.
class PlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        output_ = new TempFolder;
        std::ofstream ini(output_->File("alsoft.ini"));
        ini << "[general]\ndrivers=wave\n[wave]\nfile=" << output_->File("out.wav") << "\n";
        ini.close();
        ::setenv("ALSOFT_CONF", output_->File("alsoft.ini").c_str(), 1);
    }
    static void TearDownTestSuite()
    {
        delete output_;
        output_ = nullptr;
    }

    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(WriteSounds(sounds_.Path().string(), &error)) << error;
    }

    // A player on the wave output; the test is skipped where OpenAL has no such output.
    std::unique_ptr<AlSoundPlayer>
    OpenPlayer(std::chrono::milliseconds restAfter = AlSoundPlayer::DefaultRestAfter)
    {
        auto player = std::make_unique<AlSoundPlayer>(sounds_.Path().string(), std::string(), restAfter);
        player->SetOn(true);
        if (!player->HasOutput())
            return nullptr;
        return player;
    }

    static TempFolder* output_;
    TempFolder sounds_;
};

TempFolder* PlayerTest::output_ = nullptr;

// Waits, for a long while on a busy machine, until the player says yes.
template <typename Condition>
bool Eventually(Condition condition)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Switched on, the player has no output: every effect asked for plays nothing.
void ExpectSilentOnceOn(AlSoundPlayer& player)
{
    player.SetOn(true);
    EXPECT_FALSE(player.HasOutput());
    for (const SoundFile& file : SoundFiles) {
        EXPECT_FALSE(player.HasSound(file.effect, file.level));
        player.Play(file.effect, 3);
    }
    EXPECT_EQ(player.Sounding(), 0);
}

TEST_F(PlayerTest, WithoutAnOutputDeviceEverythingIsSilentAndHarmless)
{
    AlSoundPlayer player(sounds_.Path().string(), "no such device");
    ExpectSilentOnceOn(player);
}

// A machine without OpenAL, or with something else under its name, plays on in silence as one
// without a device does, and the log names the library or the functions that were missing.
TEST_F(PlayerTest, WithoutTheOpenAlLibraryEverythingIsSilentAndHarmless)
{
    const struct {
        const char* library;
        const char* told;
    } cases[] = {
        {"libno-such-openal.so.1",
         "orvanta.sound: no sound: OpenAL not loaded: libno-such-openal.so.1: cannot open shared object "
         "file"},
        {"libc.so.6",
         "orvanta.sound: no sound: OpenAL not loaded: libc.so.6 lacks alcOpenDevice, alcCloseDevice, "},
    };
    const bool rulesFromOutside = qEnvironmentVariableIsSet("QT_LOGGING_RULES");
    QLoggingCategory::setFilterRules(QStringLiteral("orvanta.sound=true"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        // A second player finds the library as the first left it.
        for (int round = 0; round < 2; ++round) {
            CaughtLog log;
            AlSoundPlayer player(sounds_.Path().string(), std::string(), AlSoundPlayer::DefaultRestAfter,
                                 c.library);
            ExpectSilentOnceOn(player);
            player.SetOn(false);
            player.SetOn(true);
            player.Play(SoundEffect::Launch, 0);
            EXPECT_FALSE(player.HasOutput());
            EXPECT_FALSE(player.Resting());
            if (rulesFromOutside)
                continue;
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.lines[0].rfind(c.told, 0), 0u) << log.lines[0];
        }
    }
    QLoggingCategory::setFilterRules(QString());
}

TEST_F(PlayerTest, NothingIsOpenedUntilTheSoundIsOn)
{
    AlSoundPlayer player(sounds_.Path().string());
    player.Play(SoundEffect::Launch, 0);
    EXPECT_FALSE(player.HasOutput());
    player.SetOn(false);
    EXPECT_FALSE(player.HasOutput());
    player.SetOn(true);
    if (!player.HasOutput())
        GTEST_SKIP() << "OpenAL has no wave output here";
    player.Play(SoundEffect::Launch, 0);
    EXPECT_EQ(player.Sounding(), 1);
}

TEST_F(PlayerTest, OffStopsEverySoundAndPlaysNothingUntilOnAgain)
{
    auto player = OpenPlayer();
    if (!player)
        GTEST_SKIP() << "OpenAL has no wave output here";
    player->Play(SoundEffect::MapWon, 0);
    player->Play(SoundEffect::Fall, 3);
    player->SetOn(false);
    EXPECT_EQ(player->Sounding(), 0);
    player->Play(SoundEffect::Launch, 0);
    EXPECT_EQ(player->Sounding(), 0);
    player->SetOn(true);
    player->Play(SoundEffect::Launch, 0);
    EXPECT_EQ(player->Sounding(), 1);
}

TEST_F(PlayerTest, ASilentOutputRestsAndTheNextEffectWakesItAndPlays)
{
    auto player = OpenPlayer(std::chrono::milliseconds(30));
    if (!player)
        GTEST_SKIP() << "OpenAL has no wave output here";
    // Nothing has sounded since the output opened.
    ASSERT_TRUE(Eventually([&] { return player->Resting(); }));
    player->Play(SoundEffect::Launch, 0);
    EXPECT_FALSE(player->Resting());
    EXPECT_EQ(player->Sounding(), 1);
    // A paused output would hold the sound at its start for ever.
    EXPECT_TRUE(Eventually([&] { return player->Sounding() == 0; }));
    EXPECT_TRUE(Eventually([&] { return player->Resting(); }));
}

TEST_F(PlayerTest, TheOutputStaysAwakeWhileASoundIsLongerThanTheSilenceBeforeRest)
{
    auto player = OpenPlayer(std::chrono::milliseconds(30));
    if (!player)
        GTEST_SKIP() << "OpenAL has no wave output here";
    player->Play(SoundEffect::MapWon, 0);
    // Paused in the middle, the sound would stay playing on a resting output. Read in this
    // order, a sound that ends between the two reads cannot pass for one.
    for (int i = 0; i < 30; ++i) {
        const bool resting = player->Resting();
        EXPECT_FALSE(resting && player->Sounding() > 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(Eventually([&] { return player->Resting(); }));
    EXPECT_EQ(player->Sounding(), 0);
}

TEST_F(PlayerTest, OffRestsAtOnceAndOnWaitsForTheNextEffect)
{
    auto player = OpenPlayer();
    if (!player)
        GTEST_SKIP() << "OpenAL has no wave output here";
    player->Play(SoundEffect::MapWon, 0);
    EXPECT_FALSE(player->Resting());
    player->SetOn(false);
    EXPECT_TRUE(player->Resting());
    player->SetOn(true);
    EXPECT_TRUE(player->Resting());
    player->Play(SoundEffect::Launch, 0);
    EXPECT_FALSE(player->Resting());
    EXPECT_EQ(player->Sounding(), 1);
}

TEST_F(PlayerTest, EverySoundIsLoadedAndPlays)
{
    auto player = OpenPlayer();
    if (!player)
        GTEST_SKIP() << "OpenAL has no wave output here";
    for (const SoundFile& file : SoundFiles)
        EXPECT_TRUE(player->HasSound(file.effect, file.level)) << file.name;
    player->Play(SoundEffect::MapWon, 0);
    EXPECT_EQ(player->Sounding(), 1);
}

TEST_F(PlayerTest, SeveralEffectsSoundAtOnceAndTooManyCutTheOldest)
{
    auto player = OpenPlayer();
    if (!player)
        GTEST_SKIP() << "OpenAL has no wave output here";
    player->Play(SoundEffect::Burst, 4);
    player->Play(SoundEffect::Fall, 7);
    player->Play(SoundEffect::MapLost, 0);
    EXPECT_EQ(player->Sounding(), 3);
    for (int i = 0; i < 20; ++i)
        player->Play(SoundEffect::MapWon, 0);
    EXPECT_EQ(player->Sounding(), 8);
}

TEST_F(PlayerTest, MissingShortOrCorruptFilesSilenceOnlyTheirEffect)
{
    std::filesystem::remove(sounds_.File("launch.wav"));
    sounds_.Write("bounce.wav", {'R', 'I', 'F', 'F'});
    std::vector<std::uint8_t> corrupt = sounds_.Read("burst2.wav");
    corrupt[22] = 2;  // two channels
    sounds_.Write("burst2.wav", corrupt);
    std::vector<std::uint8_t> cut = sounds_.Read("fall.wav");
    cut.resize(cut.size() / 2);
    sounds_.Write("fall.wav", cut);

    auto player = OpenPlayer();
    if (!player)
        GTEST_SKIP() << "OpenAL has no wave output here";
    EXPECT_FALSE(player->HasSound(SoundEffect::Launch));
    EXPECT_FALSE(player->HasSound(SoundEffect::WallBounce));
    EXPECT_FALSE(player->HasSound(SoundEffect::Burst, 1));
    EXPECT_FALSE(player->HasSound(SoundEffect::Fall));
    EXPECT_TRUE(player->HasSound(SoundEffect::Burst, 0));
    EXPECT_TRUE(player->HasSound(SoundEffect::Stuck));

    player->Play(SoundEffect::Launch, 0);
    player->Play(SoundEffect::WallBounce, 0);
    player->Play(SoundEffect::Burst, 5);
    player->Play(SoundEffect::Fall, 2);
    EXPECT_EQ(player->Sounding(), 0);
    player->Play(SoundEffect::Burst, 3);
    player->Play(SoundEffect::Stuck, 0);
    EXPECT_EQ(player->Sounding(), 2);
}

}  // namespace
