// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "sound/sound_files.h"
#include "tools/sound/sounds.h"
#include "support/temp_folder.h"

namespace {

// Checks the generated sound effects as sample data, without playing them, and then the WAV files
// made from them. Most tests walk the SoundFiles table and make each entry's samples with
// MakeSound, so a new entry is covered without touching those loops. Small helpers measure a
// sample vector for the limits on length, loudness and brightness.
double Seconds(const Samples& s) { return static_cast<double>(s.size()) / WavRate; }

int Peak(const Samples& s)
{
    int peak = 0;
    // Taken as an int, -32768 becomes 32768, which 16 bits cannot hold.
    for (std::int16_t v : s)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

// How fast the wave moves against how big it is: grows with the weight of high
// frequencies (for a pure tone it is 2 pi f / rate).
double Brightness(const Samples& s)
{
    double level = 0;
    double change = 0;
    // Starts at 1 because each step needs the sample before it.
    for (std::size_t i = 1; i < s.size(); ++i) {
        level += static_cast<double>(s[i]) * s[i];
        const double d = static_cast<double>(s[i]) - s[i - 1];
        change += d * d;
    }
    // A ratio of two sums of squares, so volume cancels out: 0, 100, 0, -100 gives sqrt(30000 /
    // 20000), about 1.22, and so does the same wave twice as loud. Some sample after the first
    // must be non-zero, or this divides 0 by 0.
    return std::sqrt(change / level);
}

bool EndsOfAMap(SoundEffect e) { return e == SoundEffect::MapWon || e == SoundEffect::MapLost; }

TEST(SoundsTest, EverySoundIsShortAudibleAndQuiet)
{
    for (const SoundFile& file : SoundFiles) {
        const Samples s = MakeSound(file.effect, file.level);
        EXPECT_LT(Seconds(s), EndsOfAMap(file.effect) ? 2.0 : 0.5) << file.name;
        EXPECT_GT(Seconds(s), 0.02) << file.name;
        // Never louder than a third of full scale, so the sound can stay on.
        EXPECT_LE(Peak(s), 32767 / 3) << file.name;
        // With the check above, the peak has to lie between 3277 and 10922.
        EXPECT_GT(Peak(s), 32767 / 10) << file.name;
        // It fades out instead of stopping with a click.
        EXPECT_LE(std::abs(static_cast<int>(s.back())), 50) << file.name;
    }
}

TEST(SoundsTest, TogetherTheyStayUnderOneMegabyte)
{
    std::size_t total = 0;
    for (const SoundFile& file : SoundFiles)
        total += EncodeWav(MakeSound(file.effect, file.level)).size();
    EXPECT_LT(total, 1000000u);
}

TEST(SoundsTest, EveryRunMakesTheSameSamples)
{
    // The comparison with the build's files below relies on this, as it sets samples from another
    // run against fresh ones.
    for (const SoundFile& file : SoundFiles)
        EXPECT_EQ(MakeSound(file.effect, file.level), MakeSound(file.effect, file.level)) << file.name;
}

TEST(SoundsTest, BiggerBurstsSoundBrighter)
{
    for (int level = 1; level < BurstLevels; ++level)
        EXPECT_GT(Brightness(MakeSound(SoundEffect::Burst, level)),
                  1.1 * Brightness(MakeSound(SoundEffect::Burst, level - 1)))
            << "level " << level;
    // The inputs sit on both sides of each step, and 40 shows that the level stays at 2 for larger
    // ones.
    EXPECT_EQ(BurstLevel(3), 0);
    EXPECT_EQ(BurstLevel(4), 1);
    EXPECT_EQ(BurstLevel(5), 1);
    EXPECT_EQ(BurstLevel(6), 2);
    EXPECT_EQ(BurstLevel(40), 2);
}

TEST(SoundsTest, EveryEffectHasItsOwnFile)
{
    std::set<std::string> names;
    for (int e = 0; e < SoundEffectKinds; ++e) {
        int levels = 0;
        for (const SoundFile& file : SoundFiles)
            if (file.effect == static_cast<SoundEffect>(e))
                ++levels;
        // Catches an effect with no file as well as one listed too often.
        EXPECT_EQ(levels, static_cast<SoundEffect>(e) == SoundEffect::Burst ? BurstLevels : 1)
            << "effect " << e;
    }
    for (const SoundFile& file : SoundFiles)
        EXPECT_TRUE(names.insert(file.name).second) << file.name;
}

TEST(SoundsTest, TheBuildPutsEverySoundIntoTheRunFolderAndListsIt)
{
    std::set<std::string> expected;
    for (const SoundFile& file : SoundFiles) {
        expected.insert(file.name);
        // An empty result never equals the samples, so a file that could not be read fails here
        // too.
        EXPECT_EQ(ReadWav(std::string(ORVANTA_SOUND_DIR) + "/" + file.name),
                  MakeSound(file.effect, file.level))
            << file.name;
    }
    std::set<std::string> listed;
    std::stringstream names(ORVANTA_LISTED_SOUNDS);
    for (std::string name; std::getline(names, name, ',');)
        listed.insert(name);
    // Compared as sets, so the order of the list does not matter, but a name missing from either
    // side does.
    EXPECT_EQ(listed, expected);
}

TEST(SoundsTest, WritesEverySoundIntoAFolder)
{
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(WriteSounds(folder.Path().string(), &error)) << error;
    for (const SoundFile& file : SoundFiles)
        EXPECT_TRUE(ReadWav(folder.File(file.name)).has_value()) << file.name;
    // Nothing has created this folder, so the write must fail and say why.
    EXPECT_FALSE(WriteSounds(folder.File("missing"), &error));
    EXPECT_NE(error, "");
}

}  // namespace
