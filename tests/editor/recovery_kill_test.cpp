// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "files/safe_write.h"
#include "recovery_kill.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t Nanoseconds(Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

// Children editing at a map maker's pace are killed at random moments, four at a time in folders of their
// own (so the test takes a quarter of the time, and the kills still come one by one). What each leaves is
// always a whole copy of the field after its last completed step, or after the one before while that write
// was under way (or no copy while the first step's write was); a copy is always there once a step was
// completed a second before the kill; and the next start finds it, clears any piece of a cut write, and
// offers exactly it.
class RecoveryKillTest : public ::testing::Test {
protected:
    struct Lane {
        TempFolder folder;
        unsigned seed = 0;
        std::unique_ptr<ChildProcess> child;
        std::vector<std::int64_t> steps;  // the times of the steps it reported
        Clock::time_point killAt;
    };

    // The time of the next step the child reports; nothing once it ended.
    static std::optional<std::int64_t> NextStep(ChildProcess& child)
    {
        std::int64_t t = 0;
        return child.Read(&t, sizeof t) ? std::optional(t) : std::nullopt;
    }

    void Start(Lane& lane)
    {
        lane.seed = random_();
        lane.steps.clear();
        lane.child = std::make_unique<ChildProcess>(
            RECOVERY_KILL_CHILD,
            std::vector<std::string>{lane.folder.File("recovery"), std::to_string(lane.seed)});
        const std::optional<std::int64_t> opened = NextStep(*lane.child);
        ASSERT_TRUE(opened) << "the child did not start";
        lane.steps.push_back(*opened);
        lane.killAt = Clock::now() +
            std::chrono::microseconds(std::uniform_int_distribution<long>(0, 1'500'000)(random_));
    }

    // Kills the lane's child and checks what it left.
    void KillAndCheck(Lane& lane, int kill)
    {
        std::this_thread::sleep_until(lane.killAt);
        const std::int64_t killedAt = Nanoseconds(Clock::now());
        ASSERT_TRUE(lane.child->Kill()) << "the child stopped by itself";
        while (const std::optional<std::int64_t> t = NextStep(*lane.child))
            lane.steps.push_back(*t);
        lane.child.reset();
        const unsigned seed = lane.seed;
        const std::vector<std::int64_t>& steps = lane.steps;
        const std::string recovery = lane.folder.File("recovery");

        const int last = static_cast<int>(steps.size()) - 1;  // the last step reported
        const auto copies = recoverykill::Copies(seed, last + 1);

        std::optional<std::vector<std::uint8_t>> found;
        if (std::filesystem::exists(recovery + "/map.orvr"))
            found = lane.folder.Read("recovery/map.orvr");
        const std::optional<int> left = recoverykill::LeftStep(copies, last, found);
        ASSERT_TRUE(left) << "kill " << kill << " (seed " << seed << ") after step " << last << ": "
                          << (found ? std::to_string(found->size()) + " bytes unlike any step allowed"
                                    : "no copy");
        const int matched = *left;
        const bool aSecondAgo = killedAt - steps.front() > 1'000'000'000;
        ASSERT_TRUE(found || !aSecondAgo) << "kill " << kill << " (seed " << seed << "): no copy a second on";
        lastStep_ += found && matched == last;
        stepBefore_ += found && matched == last - 1;
        stepAfterReported_ += found && matched == last + 1;
        missing_ += !found;

        for (const auto& entry : std::filesystem::directory_iterator(recovery))
            pieces_ += entry.path().filename().string().starts_with(ReplacementPrefix);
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

    std::mt19937 random_{std::random_device{}()};
    int lastStep_ = 0, stepBefore_ = 0, stepAfterReported_ = 0, missing_ = 0, pieces_ = 0;
};

TEST_F(RecoveryKillTest, AKilledEditorLeavesTheLastStepOrTheOneBeforeWhole)
{
    constexpr int Kills = 40;
    std::array<Lane, 4> lanes;
    int started = 0;
    for (Lane& lane : lanes) {
        ASSERT_NO_FATAL_FAILURE(Start(lane));
        ++started;
    }
    for (int kill = 0; kill < Kills; ++kill) {
        // The lane whose kill comes first; a lane with no child left is done.
        Lane* next = nullptr;
        for (Lane& lane : lanes)
            if (lane.child && (!next || lane.killAt < next->killAt))
                next = &lane;
        ASSERT_NE(next, nullptr);
        ASSERT_NO_FATAL_FAILURE(KillAndCheck(*next, kill));
        if (started < Kills) {
            ASSERT_NO_FATAL_FAILURE(Start(*next));
            ++started;
        }
    }
    std::printf(
        "copies of the last step %d, of the step before %d, of an untold step %d, none (killed early) %d; "
        "pieces of cut writes cleared %d\n",
        lastStep_, stepBefore_, stepAfterReported_, missing_, pieces_);
}

// What a kill may leave, for copies of steps 0, 1 and 2 (A, B, C) and a step 1 that needs none.
TEST_F(RecoveryKillTest, OnlyTheStepsThePromiseAllowsAreAccepted)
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

}  // namespace
