// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/play.h"
#include "play_invariants.h"
#include "support/recording_sounds.h"

namespace {

// One play with its own colours, sounds and player, stepped a game-loop tick at a time.
class SeededPlay {
public:
    explicit SeededPlay(unsigned seed) : random_(seed), player_(seed) { play_.NewGame(false, ""); }

    // One tick: the player may turn the gun and fire, then the shot and the falling balls move.
    bool Tick()
    {
        if (play_.State().GameFinished || ticks_ >= TickLimit)
            return false;
        if (Chance(3))
            play_.RotateGun(Chance(2), std::uniform_int_distribution<int>(1, 40)(player_));
        if (!play_.State().ShotFlying() && Chance(4))
            play_.Fire();
        play_.GameStep();
        play_.FallStep();
        ++ticks_;
        return true;
    }

    struct Outcome {
        int ticks;
        std::int32_t score;
        std::int32_t chances;
        bool won;
        std::vector<RecordingSounds::Played> sounds;
        bool operator==(const Outcome&) const = default;
    };
    Outcome Result() const
    {
        return {ticks_, play_.State().Score, play_.State().Chances, play_.State().GameWon, sounds_.played};
    }

private:
    bool Chance(int n) { return std::uniform_int_distribution<int>(0, n - 1)(player_) == 0; }

    SeededRandom random_;
    std::mt19937 player_;
    NullPlayView view_;
    RecordingSounds sounds_;
    NullMessageSink messages_;
    Play play_{view_, sounds_, random_, messages_};
    int ticks_ = 0;
};

SeededPlay::Outcome PlayAlone(unsigned seed)
{
    SeededPlay run(seed);
    while (run.Tick()) {}
    return run.Result();
}

// Two plays share nothing: each ends as it would alone, whether they run one after the other
// or tick by tick side by side.
TEST(IndependenceTest, TwoPlaysEndAsEachWouldAlone)
{
    const SeededPlay::Outcome first = PlayAlone(11);
    const SeededPlay::Outcome second = PlayAlone(29);
    ASSERT_GT(first.ticks, 0);
    ASSERT_NE(first, second) << "the two seeds should give two different plays";
    EXPECT_EQ(PlayAlone(11), first);

    SeededPlay a(11);
    SeededPlay b(29);
    bool aRuns = true;
    bool bRuns = true;
    while (aRuns || bRuns) {
        bRuns = bRuns && b.Tick();
        aRuns = aRuns && a.Tick();
    }
    EXPECT_EQ(a.Result(), first);
    EXPECT_EQ(b.Result(), second);
}

}  // namespace
