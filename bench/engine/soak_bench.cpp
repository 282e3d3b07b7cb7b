// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// Plays 10,000 seeded games to their end with the soak test's player, checks the soak test's rules
// after every tick, and prints how many games a second the engine gets through. Not part of CI:
//   build/bench/engine/soak_bench [games] [seed]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/play.h"
#include "play_invariants.h"

int main(int argc, char** argv)
{
    const int games = argc > 1 ? std::atoi(argv[1]) : 10000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 20261215u;
    SeededRandom engineRandom(seed);
    NullPlayView view;
    NullSoundSink sounds;
    NullMessageSink messages;
    Play game(view, sounds, engineRandom, messages);
    std::mt19937 player(seed ^ 4711u);

    int won = 0;
    long long ticks = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int play = 0; play < games; ++play) {
        int playTicks = 0;
        const std::string broken = PlaySoakGame(game, play, player, playTicks);
        if (!broken.empty()) {
            std::printf("play %d (seed %u): %s\n", play, seed, broken.c_str());
            return 1;
        }
        won += game.State().GameWon;
        ticks += playTicks;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d games (%d won) of %lld ticks in %.2f s: %.1f games/s, %.0f ticks/s\n", games, won, ticks,
                seconds, games / seconds, ticks / seconds);
    return 0;
}
