// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include <stdlib.h>

#include "editor/map_editor.h"
#include "editor/recovery_copy.h"
#include "engine/services.h"

namespace {

PixelPos Centre(int col, int row)
{
    const PixelPos corner = EditorCellToPixel(col, row);
    return {corner.x + 16, corner.y + 16};
}

// A fill over the whole field: on the empty field it paints all 133 cells, on
// the full one it erases them again, so every iteration walks all 133.
void BM_FloodPaintAll133(benchmark::State& state)
{
    SeededRandom colours(1);
    NullMessageSink messages;
    MapEditor Editor(colours, messages);
    Editor.EditorColor = BallHue::Green;
    const PixelPos at = Centre(5, 7);
    bool paint = true;
    for (auto _ : state) {
        Editor.EditorPaint = paint;
        Editor.FloodPaint(at.x, at.y);
        paint = !paint;
    }
    if (Editor.EditorBallCount != 0 && Editor.EditorBallCount != 133)
        state.SkipWithError("the fill did not cover the field");
}
BENCHMARK(BM_FloodPaintAll133);

// The same in random-colour mode: a colour drawn for each cell. The field is
// emptied again cell by cell, and that is timed too, so the figure is for both.
void BM_FloodPaintAll133RandomThenErase(benchmark::State& state)
{
    SeededRandom random(3);
    NullMessageSink messages;
    MapEditor Editor(random, messages);
    const PixelPos at = Centre(5, 7);
    for (auto _ : state) {
        Editor.EditorColor = BallHue::Random;
        Editor.EditorPaint = true;
        Editor.FloodPaint(at.x, at.y);
        // Not with a fill: one would stop at the first colour border.
        Editor.EditorPaint = false;
        Editor.EditorColor = BallHue::Blue;
        for (int col = 1; col <= 10; ++col)
            for (int row = 1; row <= EditorRows; ++row)
                Editor.PaintCell(col, row);
    }
}
BENCHMARK(BM_FloodPaintAll133RandomThenErase);

// A whole gesture through the mouse operations: press, release with the
// fill, and the step it leaves in the history.
void BM_FillGestureWithHistory(benchmark::State& state)
{
    SeededRandom colours(1);
    NullMessageSink messages;
    MapEditor Editor(colours, messages);
    Editor.EditorTool = PaintTool::Fill;
    Editor.EditorColor = BallHue::Red;
    const PixelPos at = Centre(5, 7);
    bool paint = true;
    for (auto _ : state) {
        Editor.EditorMouseDown(at.x, at.y, paint);
        Editor.EditorMouseUp(at.x, at.y);
        paint = !paint;
    }
}
BENCHMARK(BM_FillGestureWithHistory);

// Taking back and putting back a step of all 133 cells.
void BM_UndoRedoOfAFullFill(benchmark::State& state)
{
    SeededRandom colours(1);
    NullMessageSink messages;
    MapEditor Editor(colours, messages);
    Editor.EditorTool = PaintTool::Fill;
    Editor.EditorColor = BallHue::Turquoise;
    const PixelPos at = Centre(5, 7);
    Editor.EditorMouseDown(at.x, at.y, true);
    Editor.EditorMouseUp(at.x, at.y);
    for (auto _ : state) {
        Editor.EditorUndo();
        Editor.EditorRedo();
    }
    if (Editor.EditorBallCount != 133)
        state.SkipWithError("the fill was not put back");
}
BENCHMARK(BM_UndoRedoOfAFullFill);

// The cursor poll while the brush is held over a cell it has painted already.
void BM_BrushPollThatChangesNothing(benchmark::State& state)
{
    SeededRandom colours(1);
    NullMessageSink messages;
    MapEditor Editor(colours, messages);
    Editor.EditorColor = BallHue::Yellow;
    const PixelPos at = Centre(4, 4);
    Editor.EditorMouseDown(at.x, at.y, true);
    Editor.EditorHover(at.x, at.y);
    const std::uint64_t revision = Editor.Revision;
    for (auto _ : state)
        Editor.EditorHover(at.x, at.y);
    if (Editor.Revision != revision)
        state.SkipWithError("the poll moved the revision");
}
BENCHMARK(BM_BrushPollThatChangesNothing);

// A completed brush stroke and the recovery copy after it, as the window's handler runs them: the
// copy is encoded and handed on, and written to the disk (synced) by the writer's own thread
// meanwhile. A map maker's pace is one step in tens of milliseconds; the steps here follow each
// other at once, so the writer is always busy. The counters give the 99th percentile and the worst
// step in microseconds; the frame's budget is 1,000. Argument 0 takes the same steps without the copy.
// The worst step tells more about the machine than about the copy: on a busy machine a loop that runs
// for a while is put aside for other programs now and then, and the steps with the copy run longer.
void BM_StepWithRecoveryCopy(benchmark::State& state)
{
    const bool keepCopy = state.range(0) != 0;
    std::string pattern = (std::filesystem::temp_directory_path() / "orvanta-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        RecoveryCopy copy(pattern + "/recovery");
        SeededRandom colours(1);
        NullMessageSink messages;
        MapEditor Editor(colours, messages);
        Editor.EditorTool = PaintTool::Brush;
        std::vector<double> micros;
        int i = 0;
        for (auto _ : state) {
            const PixelPos at = Centre(1 + i % 9, 1 + (i / 9) % EditorRows);
            Editor.EditorColor = BallHueOf((i + i / 126) % ColorKinds);
            ++i;
            const auto start = std::chrono::steady_clock::now();
            Editor.EditorMouseDown(at.x, at.y, true);
            Editor.EditorMouseUp(at.x, at.y);
            if (keepCopy)
                copy.AfterStep(Editor, "*noname*", true);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(micros.begin(), micros.end());
        if (!micros.empty()) {
            state.counters["p99_us"] = micros[micros.size() * 99 / 100];
            state.counters["worst_us"] = micros.back();
        }
        copy.End();
    }
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
}
BENCHMARK(BM_StepWithRecoveryCopy)->Arg(1)->Arg(0)->Iterations(5000);

}  // namespace

BENCHMARK_MAIN();
