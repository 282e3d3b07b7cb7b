// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// How long entering the editor takes: from the release on "Редактор карт" in the main menu to the editor
// screen painted and the palette window shown, in a real window with the game's pictures in the current
// folder ("new.bmp" drawn by the art tool, "gun.bmp" built by the game on its first activation).
//   enter_editor [entries]     (run it under a window system, e.g. QT_QPA_PLATFORM=xcb in Xvfb)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWindow>

#include "tools/art/art.h"
#include "palette/tform2.h"
#include "menu/menu.h"
#include "platform/bitmap.h"
#include "platform/data_files.h"
#include "platform/desktop.h"
#include "platform/fonts.h"
#include "platform/prompts.h"
#include "shell/orvanta.h"
#include "shell/tform1.h"
#include "shell/window_state.h"

namespace {

using Clock = std::chrono::steady_clock;

// Nothing is ever asked here; should a question come, it is declined rather than waiting for a person.
class DecliningPrompts : public Prompts {
public:
    Answer Message(const QString&, const QString&, Buttons buttons) override
    {
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    std::optional<QString> OpenFile(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> SaveFile(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
};

template <typename Done>
bool RunEventsUntil(Done done)
{
    const Clock::time_point limit = Clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (Clock::now() > limit)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    QApplication::processEvents();  // the paints the composition asked for
    return true;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    UseGameFonts();
    const int entries = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    Bitmap sheet;
    sheet.SetImage(DrawSpriteSheet());
    if (!sheet.SaveBmp(QStringLiteral("new.bmp")))
        return 1;
    DecliningPrompts prompts;
    QtDesktop desktop;
    const DataFolders data = DataFolders::OfProgram();
    SeededRandom random(1);
    NullSoundSink sounds;
    PromptMessages messages(prompts);
    Orvanta orvanta({.sounds = sounds,
                     .random = random,
                     .messages = messages,
                     .prompts = prompts,
                     .desktop = desktop,
                     .data = data});
    TForm1 form(orvanta);
    form.show();
    if (!RunEventsUntil([&] { return form.windowHandle() && form.windowHandle()->isExposed(); }))
        return 1;
    form.FormActivate();  // builds and writes "gun.bmp"
    if (!QFileInfo::exists(QStringLiteral("gun.bmp")) || form.Flags().Starting)
        return 1;
    const auto shown = [&] {
        const QWindow* palette = form.Form2->windowHandle();
        return form.Form2->isVisible() && palette && palette->isExposed();
    };
    const auto hidden = [&] { return !form.Form2->isVisible(); };

    std::vector<double> handler, whole;
    for (int i = 0; i < entries; ++i) {
        RunEventsUntil([] { return true; });
        const int element = orvanta.menu.MenuItemAt(165, 191);
        const Clock::time_point start = Clock::now();
        form.HighlightItem(element);
        form.FormMouseUp(TForm1::Button::Left, 165, 191);
        const Clock::time_point handled = Clock::now();
        if (!form.Flags().EditorMode || !RunEventsUntil(shown)) {
            std::fprintf(stderr, "the editor did not come up (element %d)\n", element);
            return 1;
        }
        const Clock::time_point end = Clock::now();
        handler.push_back(Ms(handled - start));
        whole.push_back(Ms(end - start));
        form.N24Click();
        RunEventsUntil(hidden);
    }
    std::printf("first entry: %.2f ms (handler %.2f ms)\n", whole[0], handler[0]);
    if (entries > 1) {
        std::vector<double> later(whole.begin() + 1, whole.end());
        std::sort(later.begin(), later.end());
        std::printf("later entries (%zu): median %.2f ms, worst %.2f ms\n", later.size(),
                    later[later.size() / 2], later.back());
    }
    return 0;
}
