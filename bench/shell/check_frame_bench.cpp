// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// What the map check costs the window while it runs on level 30, the hardest shipped map, the bot playing
// on the GUI thread between ticks (thread:0) or on a thread of its own (thread:1). The GUI thread rests
// 5 ms, as between two of the editor's frames, then takes one pass of its event loop (the results handed
// in, the check's window updated and painted): the longest pass is what an editor's frame can be held up
// by, and the wall time between two moves of the progress says how lively the window stays.
//   check_frame_bench          (QT_QPA_PLATFORM=offscreen, or under a window system)
#include <QApplication>
#include <QProgressBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "tools/art/levels.h"
#include "dialogs/map_check_window.h"
#include "shell/map_check_play.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_EventLoopPassWhileLevel30IsChecked(benchmark::State& state)
{
    const BallGrid level = *LevelMap(30);
    const auto mode = state.range(0) ? DifficultyWorker::Mode::Thread : DifficultyWorker::Mode::Timer;
    MapCheckWindow window(nullptr, MapCheckPlay(), mode);
    double longestPass = 0;
    double longestStill = 0;
    int passes = 0;
    for (auto _ : state) {
        window.Check(level);
        Clock::time_point moved = Clock::now();
        int progress = 0;
        double busy = 0;
        while (window.Running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const Clock::time_point start = Clock::now();
            QApplication::processEvents(QEventLoop::AllEvents);
            window.repaint();
            const Clock::time_point end = Clock::now();
            const double pass = std::chrono::duration<double>(end - start).count();
            busy += pass;
            longestPass = std::max(longestPass, pass);
            ++passes;
            if (window.Progress->value() != progress) {
                progress = window.Progress->value();
                longestStill = std::max(longestStill, std::chrono::duration<double>(end - moved).count());
                moved = end;
            }
        }
        state.SetIterationTime(busy);
    }
    state.counters["longest_pass_ms"] = longestPass * 1000;
    state.counters["longest_still_ms"] = longestStill * 1000;
    state.counters["plays"] = window.Figures().plays;
    state.counters["passes"] = passes;
}
// One whole check; the time is the GUI thread's, summed over its passes.
BENCHMARK(BM_EventLoopPassWhileLevel30IsChecked)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ArgName("thread")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
