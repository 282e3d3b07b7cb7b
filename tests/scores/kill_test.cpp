// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <QDir>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kill_writer.h"
#include "support/temp_folder.h"

extern char** environ;

namespace {

// The writer, started in folder; its output tells when it starts and when it ends a round.
class Writer {
public:
    Writer(const std::string& folder, int firstVersion)
    {
        const char* version = firstVersion ? "1" : "0";
        int out[2];
        if (::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* argv[] = {const_cast<char*>(KILL_WRITER), const_cast<char*>(folder.c_str()),
                        const_cast<char*>(version), nullptr};
        if (::posix_spawn(&pid_, KILL_WRITER, &actions, nullptr, argv, environ) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        output_ = out[0];
    }
    ~Writer()
    {
        if (pid_ > 0)
            Kill();
        ::close(output_);
    }
    // The next byte of its output, or 0 when it ended.
    char Next()
    {
        char byte = 0;
        return ::read(output_, &byte, 1) == 1 ? byte : 0;
    }
    // True when it was the kill that ended it.
    bool Kill()
    {
        ::kill(pid_, SIGKILL);
        int status = 0;
        const bool waited = ::waitpid(pid_, &status, 0) == pid_;
        pid_ = 0;
        return waited && WIFSIGNALED(status);
    }

private:
    pid_t pid_ = 0;
    int output_ = -1;
};

// A writer that saves game.hs and a map over and over is killed at random moments: each file must
// always be the old version or the new one, complete, never a piece or a mix.
TEST(KillTest, AKilledSaveLeavesTheOldFileOrTheNewOneWhole)
{
    TempFolder folder;
    const std::string path = folder.Path().string();
    const std::vector<std::uint8_t> lists[2] = {killtest::ListBytes(0), killtest::ListBytes(1)};
    const std::vector<std::uint8_t> maps[2] = {EncodeMap(killtest::Map(0)), EncodeMap(killtest::Map(1))};
    folder.Write("game.hs", lists[0]);
    folder.Write("map.tsl", maps[0]);

    // How long one round of both saves takes here, so that the kills fall all over it.
    std::chrono::microseconds round{};
    {
        Writer writer(path, 1);
        ASSERT_EQ(writer.Next(), 'r') << "the writer did not start";
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(writer.Next(), 'c');
        ASSERT_EQ(writer.Next(), 'c');
        round =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) /
            2;
        ASSERT_TRUE(writer.Kill());
    }

    std::mt19937 random(std::random_device{}());
    int seen[2][2] = {};  // [file][version]
    int pieces = 0;       // temporary files left by a kill in the middle of a save
    int onDisk = 0;       // the version of game.hs before the writer starts
    for (int kill = 0; kill < 60; ++kill) {
        // Each writer starts by saving the version that is not on the disk yet.
        Writer writer(path, onDisk ^ 1);
        ASSERT_EQ(writer.Next(), 'r') << "the writer did not start";
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<long>(0, 2 * round.count())(random)));
        ASSERT_TRUE(writer.Kill()) << "the writer stopped by itself";

        const std::vector<std::uint8_t> list = folder.Read("game.hs");
        const std::vector<std::uint8_t> map = folder.Read("map.tsl");
        const int listVersion = list == lists[0] ? 0 : list == lists[1] ? 1 : -1;
        const int mapVersion = map == maps[0] ? 0 : map == maps[1] ? 1 : -1;
        ASSERT_NE(listVersion, -1) << "kill " << kill << ": game.hs of " << list.size() << " bytes";
        ASSERT_NE(mapVersion, -1) << "kill " << kill << ": map of " << map.size() << " bytes";
        ++seen[0][listVersion];
        onDisk = listVersion;
        ++seen[1][mapVersion];
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            if (entry.path().filename() != "game.hs" && entry.path().filename() != "map.tsl") {
                ++pieces;
                std::filesystem::remove(entry.path());
            }
    }
    // Both versions were met. How many kills fell in the middle of a save (and left a piece) is told,
    // not required: it varies with the disk.
    EXPECT_GT(seen[0][1], 0);
    EXPECT_GT(seen[0][0], 0);
    std::printf("a round takes %lld ms; game.hs old %d new %d, map old %d new %d, pieces left by kills %d\n",
                static_cast<long long>(round.count() / 1000), seen[0][0], seen[0][1], seen[1][0], seen[1][1],
                pieces);
}

}  // namespace
