// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/safe_write.h"
#include "recovery_kill.h"
#include "support/temp_folder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t Nanoseconds(Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

// The child, started in folder with a seed; its output is the time of each step it completed.
class Child {
public:
    Child(const std::string& folder, unsigned seed)
    {
        const std::string seedText = std::to_string(seed);
        int out[2];
        if (::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* argv[] = {const_cast<char*>(RECOVERY_KILL_CHILD), const_cast<char*>(folder.c_str()),
                        const_cast<char*>(seedText.c_str()), nullptr};
        if (::posix_spawn(&pid_, RECOVERY_KILL_CHILD, &actions, nullptr, argv, environ) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        output_ = out[0];
    }
    ~Child()
    {
        if (pid_ > 0)
            Kill();
        ::close(output_);
    }
    // The time of the next step it reports; nothing once it ended.
    std::optional<std::int64_t> NextStep()
    {
        std::int64_t t = 0;
        std::size_t got = 0;
        while (got < sizeof t) {
            const ssize_t n = ::read(output_, reinterpret_cast<char*>(&t) + got, sizeof t - got);
            if (n <= 0)
                return std::nullopt;
            got += static_cast<std::size_t>(n);
        }
        return t;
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

// What a kill may leave, for copies of steps 0, 1 and 2 (A, B, C) and a step 1 that needs none.
TEST(RecoveryKillTest, OnlyTheStepsThePromiseAllowsAreAccepted)
{
    const recoverykill::Copy a = std::vector<std::uint8_t>{1};
    const recoverykill::Copy b = std::vector<std::uint8_t>{2};
    const recoverykill::Copy c = std::vector<std::uint8_t>{3};
    const recoverykill::Copy none;
    struct Case {
        std::vector<recoverykill::Copy> copies;
        int last;
        recoverykill::Copy found;
        std::optional<int> left;
    };
    const Case cases[] = {
        {{a, b}, 0, none, -1},  // killed before the first copy was written
        {{a, b}, 0, a, 0},
        {{a, b}, 0, b, 1},
        {{a, b, c}, 1, none, std::nullopt},  // the first copy was due a step ago
        {{a, b, c}, 1, a, 0},
        {{a, b, c, c}, 2, a, std::nullopt},
        {{a, b, c, c}, 2, b, 1},
        {{a, none, c}, 1, none, 1},  // a step that needs no copy removes it
        {{a, none, c}, 1, std::vector<std::uint8_t>{9}, std::nullopt},
    };
    for (const Case& t : cases)
        EXPECT_EQ(recoverykill::LeftStep(t.copies, t.last, t.found), t.left)
            << "after step " << t.last << ", " << (t.found ? "a copy" : "no copy");
}

// A child editing at a map maker's pace is killed at random moments. What it leaves is always a whole
// copy of the field after its last completed step, or after the one before while that write was under
// way (or no copy while the first step's write was); a copy is always there once a step was completed a second before the kill; and the next start
// finds it, clears any piece of a cut write, and offers exactly it.
TEST(RecoveryKillTest, AKilledEditorLeavesTheLastStepOrTheOneBeforeWhole)
{
    TempFolder folder;
    const std::string recovery = folder.File("recovery");
    const std::string copyPath = recovery + "/map.orvr";
    std::mt19937 random(std::random_device{}());
    int lastStep = 0, stepBefore = 0, stepAfterReported = 0, missing = 0, pieces = 0;
    for (int kill = 0; kill < 40; ++kill) {
        const unsigned seed = random();
        std::vector<std::int64_t> steps;
        std::int64_t killedAt = 0;
        {
            Child child(recovery, seed);
            const std::optional<std::int64_t> opened = child.NextStep();
            ASSERT_TRUE(opened) << "the child did not start";
            steps.push_back(*opened);
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<long>(0, 1'500'000)(random)));
            killedAt = Nanoseconds(Clock::now());
            ASSERT_TRUE(child.Kill()) << "the child stopped by itself";
            while (const std::optional<std::int64_t> t = child.NextStep())
                steps.push_back(*t);
        }
        const int last = static_cast<int>(steps.size()) - 1;  // the last step reported
        const auto copies = recoverykill::Copies(seed, last + 1);

        std::optional<std::vector<std::uint8_t>> found;
        if (std::filesystem::exists(copyPath))
            found = folder.Read("recovery/map.orvr");
        const std::optional<int> left = recoverykill::LeftStep(copies, last, found);
        ASSERT_TRUE(left) << "kill " << kill << " (seed " << seed << ") after step " << last << ": "
                          << (found ? std::to_string(found->size()) + " bytes unlike any step allowed"
                                    : "no copy");
        const int matched = *left;
        const bool aSecondAgo = killedAt - steps.front() > 1'000'000'000;
        ASSERT_TRUE(found || !aSecondAgo) << "kill " << kill << " (seed " << seed << "): no copy a second on";
        lastStep += found && matched == last;
        stepBefore += found && matched == last - 1;
        stepAfterReported += found && matched == last + 1;
        missing += !found;

        for (const auto& entry : std::filesystem::directory_iterator(recovery))
            pieces += entry.path().filename().string().starts_with(ReplacementPrefix);
        {
            RecoveryCopy next(recovery);
            ASSERT_EQ(next.Offered() != nullptr, found.has_value()) << "kill " << kill;
            if (found) {
                EXPECT_EQ(EncodeRecoveryCopy(next.Offered()->field, next.Offered()->mapFileName), *found);
            }
            for (const auto& entry : std::filesystem::directory_iterator(recovery))
                EXPECT_TRUE(entry.path().filename() == "map.orvr" || entry.path().filename() == "lock")
                    << entry.path();
            next.Refuse();
        }
    }
    std::printf(
        "copies of the last step %d, of the step before %d, of an untold step %d, none (killed early) %d; "
        "pieces of cut writes cleared %d\n",
        lastStep, stepBefore, stepAfterReported, missing, pieces);
}

}  // namespace
