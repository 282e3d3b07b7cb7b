// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// What the map check costs the window while it runs on level 30, the hardest shipped map: each iteration is
// one pass of the GUI thread's event loop, as between two of the editor's frames (the results handed in,
// the check's window updated and painted). The longest pass is what the editor's frame can be held up by;
// the wall time between two moves of the progress says how lively it stays.
//   check_frame_bench          (QT_QPA_PLATFORM=offscreen, or under a window system)
#include <QApplication>
#include <QProgressBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "art/levels.h"
#include "dialogs/map_check_window.h"
#include "shell/map_check_play.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_EventLoopPassWhileLevel30IsChecked(benchmark::State& state)
{
    const BallGrid level = *LevelMap(30);
    MapCheckWindow window(nullptr, MapCheckPlay(), MapCheckMode());
    double longestPass = 0;
    double longestStill = 0;
    int passes = 0;
    for (auto _ : state) {
        window.Check(level);
        Clock::time_point moved = Clock::now();
        int progress = 0;
        double busy = 0;
        while (window.Running()) {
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
