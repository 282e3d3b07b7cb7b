// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <algorithm>
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

// A player who turns the gun at random and fires now and then, on top of the
// game loop's automatic shot. Sometimes it fires again while a shot flies.
TEST(SoakTest, RandomPlaysEndAndKeepTheirCounts)
{
    SeededRandom engineRandom(20261215);
    NullPlayView view;
    NullSoundSink sounds;
    NullMessageSink messages;
    Play game(view, sounds, engineRandom, messages);
    const GameDriveState& Game = game.State();
    std::mt19937 player(4711);
    int won = 0;
    int lost = 0;
    int bestScore = 0;
    int longestPlay = 0;
    for (int play = 0; play < 200; ++play) {
        int ticks = 0;
        const std::string broken = PlaySoakGame(game, play, player, ticks);
        ASSERT_EQ(broken, "") << "play " << play;
        (Game.GameWon ? won : lost) += 1;
        longestPlay = std::max(longestPlay, ticks);
        bestScore = std::max(bestScore, Game.Score);
    }
    // The bot really plays: balls burst, plays are won and chances run out.
    EXPECT_GT(bestScore, 0);
    EXPECT_GT(won, 0);
    EXPECT_GT(lost, 0);
    std::printf("won %d, lost %d, best score %d, longest play %d ticks\n", won, lost, bestScore, longestPlay);
}

}  // namespace
