// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <benchmark/benchmark.h>

#include "engine/play.h"
#include "support/play_access.h"

namespace {

// A play that draws nowhere and makes no sound, colours from a fixed seed.
struct BenchPlay {
    NullPlayView view;
    NullSoundSink sounds;
    NullMessageSink messages;
    SeededRandom random{1};
    Play play{view, sounds, random, messages};
};

// Colours 1..5 in a pattern; colour 0 is kept for the balls a benchmark wants to burst.
int PatternColor(int column, int row) { return (column + 2 * row) % 5 + 1; }

void FillRows(GameDriveState& Game, int lastRow)
{
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= lastRow; ++row) {
            if (!Game.InField(column, row))
                continue;
            tBall& cell = Game.Field[column][row];
            cell.Present = true;
            cell.Color = PatternColor(column, row);
            Game.ColorCount[cell.Color] += 1;
        }
}

void StartPlay(GameDriveState& Game)
{
    Game.Chances = 3;
    Game.GunAngle = 90;
    Game.MoveUnits = 11;
    Game.LoadedColor = 1;
    Game.NextColor = 2;
    Game.ColorCount[1] += 1;
    Game.ColorCount[2] += 1;
}

void Launch(GameDriveState& Game, double x, double y, double dx, double dy, int color)
{
    Game.Shot = tBall{x, y, dx, dy, true, color, false, 0};
    Game.ColorCount[color] += 1;
}

// One step of a shot that keeps flying: the move, the look-ahead, the ceiling
// test and five landing tests, an erase and a draw. The shot is put back to
// the same place before every step.
void FlightStep(benchmark::State& state, double y)
{
    BenchPlay bench;
    GameDriveState& Game = PlayAccess::Game(bench.play);
    StartPlay(Game);
    FillRows(Game, 7);
    Launch(Game, 120, y, 0.5, -0.8660254037844386, 3);
    const tBall start = Game.Shot;
    for (auto _ : state) {
        Game.Shot = start;
        bench.play.GameStep();
        benchmark::DoNotOptimize(Game.Shot);
    }
    if (!Game.ShotFlying())
        state.SkipWithError("the shot came to rest");
}

void BM_FlightStepBelowTheField(benchmark::State& state) { FlightStep(state, 530); }
void BM_FlightStepAmongTheRows(benchmark::State& state) { FlightStep(state, 280); }
BENCHMARK(BM_FlightStepBelowTheField);
BENCHMARK(BM_FlightStepAmongTheRows);

// A full field (rows 1..14). Row 10 and a chain down column 5 are of the shot's
// colour: the shot lands in (5, 15), bursts 14 balls, and everything below row 10
// is cut off and drops: both searches, the burst and the drop on 152 cells.
void BM_PlacementWithBurstAndSweep(benchmark::State& state)
{
    BenchPlay bench;
    GameDriveState& Game = PlayAccess::Game(bench.play);
    StartPlay(Game);
    FillRows(Game, 14);
    auto recolour = [&Game](int column, int row) {
        Game.CountOff(Game.Field[column][row].Color);
        Game.Field[column][row].Color = 0;
        Game.ColorCount[0] += 1;
    };
    for (int column = 1; column <= 9; ++column)
        recolour(column, 10);
    for (int row = 11; row <= 14; ++row)
        recolour(5, row);
    Launch(Game, 149, 441, 0, -1, 0);
    const GameDriveState saved = Game;

    std::int64_t fallen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game = saved;
        state.ResumeTiming();
        bench.play.GameStep();
        fallen += static_cast<std::int64_t>(Game.FallingBalls.size());
    }
    if (Game.ShotFlying() || Game.FallingBalls.size() < 40)
        state.SkipWithError("the placement did not burst and drop as planned");
    state.counters["fallen"] =
        benchmark::Counter(static_cast<double>(fallen), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlacementWithBurstAndSweep);

// One animation step with a burst's worth of balls in the air.
void BM_FallStepFortyBalls(benchmark::State& state)
{
    BenchPlay bench;
    GameDriveState& Game = PlayAccess::Game(bench.play);
    StartPlay(Game);
    tBall ball{100, 53, 0, -2, true, 1, false, 0};
    for (int i = 0; i < 40; ++i)
        Game.FallingBalls.push_front(ball);
    const auto saved = Game.FallingBalls;
    for (auto _ : state) {
        bench.play.FallStep();
        if (Game.FallingBalls.empty()) {
            state.PauseTiming();
            Game.FallingBalls = saved;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FallStepFortyBalls);

}  // namespace

BENCHMARK_MAIN();
