// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// The map check's difficulty: its 100 seeded plays of the hardest shipped level, and the longest single play
// among them, which bounds how long the check's progress can stand still.
#include "analysis/map_check.h"
#include "tools/art/levels.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

void BM_DifficultyOfLevel30(benchmark::State& state)
{
    const BallGrid level = *LevelMap(30);
    double longestPlay = 0;
    for (auto _ : state) {
        mapcheck::DifficultyRun run(level);
        for (;;) {
            const auto start = std::chrono::steady_clock::now();
            if (!run.Step())
                break;
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            longestPlay = std::max(longestPlay, took.count());
        }
        benchmark::DoNotOptimize(run.Figures().wins);
    }
    state.counters["longest_play_s"] = longestPlay;
}
BENCHMARK(BM_DifficultyOfLevel30)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
