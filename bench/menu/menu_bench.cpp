// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// The menu is composed on every 20 ms cursor tick; one composition should stay far below 1 ms.
#include "menu/menu.h"
#include "platform/data_files.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

// A sheet of the game's size with something in every region the menu takes from it.
Bitmap MakeSheet()
{
    Bitmap sheet;
    sheet.SetSize(256, 432);
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x)
            sheet.SetPixel(x, y, static_cast<std::uint32_t>(x * 0x010203 + y * 0x030201) | 0x404040);
    return sheet;
}

void FillMainMenu(MenuState& menu)
{
    menu.StandardMenuLayout();
    for (const char* caption : {"Новая игра", "Редактор карт", "Чемпионы", "Правила", "О программе", "Выход"})
        menu.MenuAdd(QString::fromUtf8(caption));
}

// The usual case: "new.bmp" unchanged since the last composition, only looked at.
void BM_DrawMenuScreen(benchmark::State& state)
{
    const DataFolders data = DataFolders::OfProgram();
    QtPrompts prompts(data);
    MenuState menu(prompts, data);
    FillMainMenu(menu);
    Bitmap window;
    window.SetSize(330, 630);
    int tick = 0;
    for (auto _ : state) {
        menu.DrawMenuScreen(window, 0, 0, tick % 7 - 1, tick % 3 == 0);
        ++tick;
        benchmark::DoNotOptimize(window.Pixel(100, 120));
    }
}
BENCHMARK(BM_DrawMenuScreen)->Unit(benchmark::kMicrosecond);

// What a composition costs when the sheet must be decoded every time: a file changed at each tick.
void BM_DrawMenuScreenFreshSheet(benchmark::State& state)
{
    const DataFolders data = DataFolders::OfProgram();
    QtPrompts prompts(data);
    MenuState menu(prompts, data);
    FillMainMenu(menu);
    Bitmap window;
    window.SetSize(330, 630);
    QFile file(MenuSheetFileName);
    if (!file.open(QIODevice::ReadWrite)) {
        state.SkipWithError("new.bmp cannot be opened");
        return;
    }
    for (auto _ : state) {
        // The file was just touched, so it cannot be taken as unchanged.
        file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
        menu.DrawMenuScreen(window, 0, 0, 2, false);
        benchmark::DoNotOptimize(window.Pixel(100, 120));
    }
}
BENCHMARK(BM_DrawMenuScreenFreshSheet)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid() || !MakeSheet().SaveBmp(dir.filePath(MenuSheetFileName)))
        return 1;
    QDir::setCurrent(dir.path());
    // A file is trusted to be unchanged only once its times are two seconds old.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
