// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <QSettings>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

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

// Settings files that are not ours to read: each is left exactly as it was, and the sound
// starts on and can still be switched for the run.
struct StrangeSettings {
    const char* name;
    void (*make)(const std::string& path);
};
void PrintTo(const StrangeSettings& c, std::ostream* os) { *os << c.name; }

class StrangeSettingsTest : public SwitchTest, public testing::WithParamInterface<StrangeSettings> {
protected:
    struct stat Status() const
    {
        struct stat info {};
        ::lstat(folder_.File("orvanta.conf").c_str(), &info);
        return info;
    }
};

TEST_P(StrangeSettingsTest, IsLeftAloneAndTheSoundStartsOn)
{
    GetParam().make(folder_.File("orvanta.conf"));
    const struct stat before = Status();
    const std::vector<std::uint8_t> content =
        S_ISREG(before.st_mode) ? folder_.Read("orvanta.conf") : std::vector<std::uint8_t>{};

    const std::unique_ptr<QSettings> settings = OpenSettings(SettingsFile());
    EXPECT_EQ(settings, nullptr);
    SoundSwitch sound(output_, settings.get());
    EXPECT_TRUE(sound.On());
    sound.Toggle();
    EXPECT_FALSE(sound.On());
    EXPECT_EQ(output_.switches, (std::vector<bool>{true, false}));

    const struct stat after = Status();
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (S_ISREG(before.st_mode)) {
        EXPECT_EQ(folder_.Read("orvanta.conf"), content);
    }
}

const StrangeSettings strangeSettings[] = {
    // Opening a named pipe for reading waits for a writer that never comes.
    {"NamedPipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
    {"LinkToANamedPipe",
     [](const std::string& path) {
         ASSERT_EQ(::mkfifo((path + ".pipe").c_str(), 0644), 0);
         std::filesystem::create_symlink(path + ".pipe", path);
     }},
    {"Folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
    // Read whole, ten megabytes would cost a hundred more in memory.
    {"TenMegabytes",
     [](const std::string& path) {
         std::ofstream out(path, std::ios::binary);
         std::string megabyte;
         while (megabyte.size() < 1024 * 1024)
             megabyte += "[sound]\non=false\n";
         for (int i = 0; i < 10; ++i)
             out << megabyte;
     }},
    {"JustOverTheLimit",
     [](const std::string& path) {
         std::ofstream out(path, std::ios::binary);
         out << "[sound]\non=false\n" << std::string(MaxSettingsSize, ' ');
     }},
};

INSTANTIATE_TEST_SUITE_P(Files, StrangeSettingsTest, testing::ValuesIn(strangeSettings),
                         [](const testing::TestParamInfo<StrangeSettings>& test) { return test.param.name; });

TEST_F(SwitchTest, APlainSettingsFileUpToTheLimitIsReadAndAMissingOneMade)
{
    const std::string path = folder_.File("orvanta.conf");
    {
        const std::unique_ptr<QSettings> settings = OpenSettings(SettingsFile());
        ASSERT_NE(settings, nullptr);
        SoundSwitch(output_, settings.get()).Toggle();
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    // Padded to the limit exactly, with the choice still in it.
    const auto size = std::filesystem::file_size(path);
    std::ofstream(path, std::ios::binary | std::ios::app) << std::string(MaxSettingsSize - size, '\n');
    ASSERT_EQ(std::filesystem::file_size(path), MaxSettingsSize);
    const std::unique_ptr<QSettings> settings = OpenSettings(SettingsFile());
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(SoundSwitch(output_, settings.get()).On());
}

// A settings file that was fine at the start and is replaced during the run: M is pressed again and
// must neither wait on what took the file's place nor touch it. name: what is put at its path.
struct ReplacedSettings {
    const char* name;
    const char* path;  // beside orvanta.conf
    bool pipe;         // a named pipe, else a folder
};
void PrintTo(const ReplacedSettings& c, std::ostream* os) { *os << c.name; }

class ReplacedSettingsTest : public SwitchTest, public testing::WithParamInterface<ReplacedSettings> {};

TEST_P(ReplacedSettingsTest, TheNextSwitchDoesNotWaitAndLeavesItAlone)
{
    const std::unique_ptr<QSettings> settings = OpenSettings(SettingsFile());
    ASSERT_NE(settings, nullptr);
    SoundSwitch sound(output_, settings.get());
    sound.Toggle();  // written as usual while the file is plain
    ASSERT_TRUE(std::filesystem::is_regular_file(folder_.File("orvanta.conf")));

    const std::string replaced = folder_.File(GetParam().path);
    std::filesystem::remove(replaced);
    if (GetParam().pipe)
        ASSERT_EQ(::mkfifo(replaced.c_str(), 0644), 0);
    else
        ASSERT_TRUE(std::filesystem::create_directory(replaced));

    // The switch runs beside the test, so that a write that waits on the pipe is seen instead of
    // holding the test for ever; then the test plays the writer the reader waits for.
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread toggle([&sound, &done] {
        sound.Toggle();
        done.set_value();
    });
    const bool returned = finished.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    if (!returned) {
        while (finished.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
            const int fd = ::open(replaced.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    }
    toggle.join();
    EXPECT_TRUE(returned) << "the switch waited on the " << GetParam().path;
    EXPECT_TRUE(sound.On());
    EXPECT_EQ(output_.switches, (std::vector<bool>{true, false, true}));
    struct stat info {};
    ASSERT_EQ(::lstat(replaced.c_str(), &info), 0);
    EXPECT_EQ(GetParam().pipe, S_ISFIFO(info.st_mode));
}

const ReplacedSettings replacedSettings[] = {
    {"FileByAPipe", "orvanta.conf", true},
    {"FileByAFolder", "orvanta.conf", false},
    {"LockByAPipe", "orvanta.conf.lock", true},
};

INSTANTIATE_TEST_SUITE_P(DuringTheRun, ReplacedSettingsTest, testing::ValuesIn(replacedSettings),
                         [](const testing::TestParamInfo<ReplacedSettings>& test) {
                             return test.param.name;
                         });

TEST(SettingsPathTest, TheFileLiesInTheConfigurationFolder)
{
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/some/config");
    const QString path = SettingsFilePath();
    if (wasSet)
        qputenv("XDG_CONFIG_HOME", old);
    else
        qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(path, QStringLiteral("/some/config/orvanta/orvanta.conf"));
}

}  // namespace
