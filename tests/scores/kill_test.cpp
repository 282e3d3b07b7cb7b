// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include "kill_writer.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

// A writer that saves game.hs and a map over and over is killed at random moments: each file must
// always be the old version or the new one, complete, never a piece or a mix. Four writers run at once,
// each in a folder of its own, so that the test takes a quarter of the time; the kills still come one by one.
TEST(KillTest, AKilledSaveLeavesTheOldFileOrTheNewOneWhole)
{
    constexpr int Kills = 60;
    const std::vector<std::uint8_t> lists[2] = {killtest::ListBytes(0), killtest::ListBytes(1)};
    const std::vector<std::uint8_t> maps[2] = {EncodeMap(killtest::Map(0)), EncodeMap(killtest::Map(1))};
    struct Lane {
        // In memory where the system has such a folder: what a kill can cut is the program's writes and
        // renames, and waiting for the disk to flush would only make every round longer.
        TempFolder folder{std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                    : std::filesystem::temp_directory_path()};
        int onDisk = 0;  // the version of game.hs before the writer starts
        std::unique_ptr<ChildProcess> writer;
        Clock::time_point killAt;
    };
    std::array<Lane, 4> lanes;
    const auto next = [](ChildProcess& writer) {
        char byte = 0;
        return writer.Read(&byte, 1) ? byte : '\0';
    };
    // Each writer starts by saving the version that is not on the disk yet.
    const auto launch = [&](Lane& lane) {
        lane.writer = std::make_unique<ChildProcess>(
            KILL_WRITER, std::vector<std::string>{lane.folder.Path().string(), lane.onDisk ? "0" : "1"});
        return next(*lane.writer) == 'r';
    };
    for (Lane& lane : lanes) {
        lane.folder.Write("game.hs", lists[0]);
        lane.folder.Write("map.tsl", maps[0]);
    }

    // How long one round of both saves takes here with all four writing, so that the kills fall all over it.
    Clock::duration round{};
    {
        for (Lane& lane : lanes)
            ASSERT_TRUE(launch(lane)) << "the writer did not start";
        const auto start = Clock::now();
        for (Lane& lane : lanes)
            for (int i = 0; i < 2; ++i)
                ASSERT_EQ(next(*lane.writer), 'c');
        round = (Clock::now() - start) / 2;
        for (Lane& lane : lanes) {
            ASSERT_TRUE(lane.writer->Kill());
            lane.writer.reset();
            lane.folder.Write("game.hs", lists[0]);
            lane.folder.Write("map.tsl", maps[0]);
            for (const auto& entry : std::filesystem::directory_iterator(lane.folder.Path()))
                if (entry.path().filename() != "game.hs" && entry.path().filename() != "map.tsl")
                    std::filesystem::remove(entry.path());
        }
    }

    std::mt19937 random(std::random_device{}());
    const auto start = [&](Lane& lane) {
        if (!launch(lane))
            return false;
        lane.killAt = Clock::now() +
            std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(
                std::uniform_int_distribution<long>(0, 2 * std::chrono::nanoseconds(round).count())(random)));
        return true;
    };
    int seen[2][2] = {};  // [file][version]
    int pieces = 0;       // temporary files left by a kill in the middle of a save
    int started = 0;
    for (Lane& lane : lanes) {
        ASSERT_TRUE(start(lane)) << "the writer did not start";
        ++started;
    }
    for (int kill = 0; kill < Kills; ++kill) {
        Lane* lane = nullptr;
        for (Lane& candidate : lanes)
            if (candidate.writer && (!lane || candidate.killAt < lane->killAt))
                lane = &candidate;
        ASSERT_NE(lane, nullptr);
        std::this_thread::sleep_until(lane->killAt);
        ASSERT_TRUE(lane->writer->Kill()) << "the writer stopped by itself";
        lane->writer.reset();

        const std::vector<std::uint8_t> list = lane->folder.Read("game.hs");
        const std::vector<std::uint8_t> map = lane->folder.Read("map.tsl");
        const int listVersion = list == lists[0] ? 0 : list == lists[1] ? 1 : -1;
        const int mapVersion = map == maps[0] ? 0 : map == maps[1] ? 1 : -1;
        ASSERT_NE(listVersion, -1) << "kill " << kill << ": game.hs of " << list.size() << " bytes";
        ASSERT_NE(mapVersion, -1) << "kill " << kill << ": map of " << map.size() << " bytes";
        ++seen[0][listVersion];
        lane->onDisk = listVersion;
        ++seen[1][mapVersion];
        for (const auto& entry : std::filesystem::directory_iterator(lane->folder.Path()))
            if (entry.path().filename() != "game.hs" && entry.path().filename() != "map.tsl") {
                ++pieces;
                std::filesystem::remove(entry.path());
            }
        if (started < Kills) {
            ASSERT_TRUE(start(*lane)) << "the writer did not start";
            ++started;
        }
    }
    // Both versions were met. How many kills fell in the middle of a save (and left a piece) is told,
    // not required: it varies with the disk.
    EXPECT_GT(seen[0][1], 0);
    EXPECT_GT(seen[0][0], 0);
    std::printf("a round takes %lld ms; game.hs old %d new %d, map old %d new %d, pieces left by kills %d\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(round).count()),
                seen[0][0], seen[0][1], seen[1][0], seen[1][1], pieces);
}

}  // namespace
