// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// Speed of the editor screen with the game's own sprite sheet: a whole composition of a full field, the
// cursor poll that finds nothing changed, and the poll that follows a brush stroke.
#include <QApplication>

#include <benchmark/benchmark.h>

#include "tools/art/art.h"
#include "editor/map_editor.h"
#include "render/editor_screen.h"
#include "engine/services.h"
#include "render/play_graphics_state.h"

namespace {

struct EditorBench {
    SeededRandom colours{1};
    NullMessageSink messages;
    MapEditor Editor{colours, messages};
    PlayGraphicsState Graphics;
    EditorScreenState EditorScreen;
};

// A full field of 133 balls in all six colours, a line start marked among them.
void SetUpEditor(EditorBench& bench)
{
    MapEditor& Editor = bench.Editor;
    PlayGraphicsState& Graphics = bench.Graphics;
    EditorScreenState& EditorScreen = bench.EditorScreen;
    Graphics.SpriteSheet.SetImage(DrawSpriteSheet());
    for (int column = 1; column <= 10; ++column)
        for (int row = 1; row <= EditorRows; ++row)
            if (EditorInField(column, row))
                Editor.EditorField[column][row] = {.Present = true, .Color = (column * 5 + row) % 6};
    Editor.EditorBallCount = 133;
    Editor.EditorField[4][6].Linked = true;
    EditorScreen.SizeEditorBitmap();
    EditorScreen.ComposeEditor(Editor, Graphics);
}

void BM_ComposeEditorFullField(benchmark::State& state)
{
    EditorBench bench;
    SetUpEditor(bench);
    MapEditor& Editor = bench.Editor;
    PlayGraphicsState& Graphics = bench.Graphics;
    EditorScreenState& EditorScreen = bench.EditorScreen;
    for (auto _ : state) {
        EditorScreen.ComposeEditor(Editor, Graphics);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposeEditorFullField)->Unit(benchmark::kMicrosecond);

// The 20 ms cursor poll with the cursor resting: nothing to compose, the window's frame already alike.
void BM_DrawEditorPollUnchanged(benchmark::State& state)
{
    EditorBench bench;
    SetUpEditor(bench);
    MapEditor& Editor = bench.Editor;
    PlayGraphicsState& Graphics = bench.Graphics;
    EditorScreenState& EditorScreen = bench.EditorScreen;
    Bitmap frame;
    frame.SetSize(330, 630);
    EditorScreen.DrawEditor(Editor, Graphics, frame, 0, 0, true);
    Damage changed;
    for (auto _ : state) {
        EditorScreen.DrawEditor(Editor, Graphics, frame, 0, 0, true, &changed);
        benchmark::DoNotOptimize(changed);
    }
}
BENCHMARK(BM_DrawEditorPollUnchanged)->Unit(benchmark::kMicrosecond);

// A brush held over the field: each poll changes a cell, composes the screen and copies the rows that
// differ. Alternating colours keep every poll a real change.
void BM_DrawEditorPollAfterAnEdit(benchmark::State& state)
{
    EditorBench bench;
    SetUpEditor(bench);
    MapEditor& Editor = bench.Editor;
    PlayGraphicsState& Graphics = bench.Graphics;
    EditorScreenState& EditorScreen = bench.EditorScreen;
    Bitmap frame;
    frame.SetSize(330, 630);
    EditorScreen.DrawEditor(Editor, Graphics, frame, 0, 0, true);
    Damage changed;
    int color = 0;
    for (auto _ : state) {
        color = (color + 1) % 6;
        Editor.EditorField[5][7].Color = color;
        Editor.Revision += 1;
        EditorScreen.DrawEditor(Editor, Graphics, frame, 0, 0, true, &changed);
        benchmark::DoNotOptimize(changed);
    }
}
BENCHMARK(BM_DrawEditorPollAfterAnEdit)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // the art tool draws with fonts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
