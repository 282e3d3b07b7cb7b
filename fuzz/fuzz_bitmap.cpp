// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// The picture reader on any bytes as "new.bmp" or "gun.bmp", and the graphics built from what
// loaded: the gun frames turned and written when "gun.bmp" is missing, and the play screen drawn.
// The first byte says which file the rest is; the other file is a good one of our own.
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QBuffer>
#include <QImage>

#include "engine/play.h"
#include "fuzz_support.h"
#include "render/play_graphics_state.h"
#include "render/screen_play_view.h"
#include "platform/data_files.h"
#include "support/fake_prompts.h"

namespace {

QByteArray MonoBmp(int width, int height, bool stripes)
{
    QImage image(width, height, QImage::Format_Mono);
    image.fill(1);
    if (stripes)
        for (int y = 0; y < height; y += 3)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, (x / 7) % 2);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A play drawn on the play screen of the given pictures, without sound or messages.
struct ScreenPlay {
    ScreenPlay(PlayGraphicsState& graphics, unsigned seed) : random(seed), screen(graphics, play) {}
    SeededRandom random;
    NullSoundSink sounds;
    NullMessageSink messages;
    ScreenPlayView screen;
    Play play{screen, sounds, random, messages};
};

QByteArray goodSheet;
QByteArray goodGun;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(*argc, *argv);
    // Small files: a 1-bit sheet and gun strip keep every input's work lean.
    goodSheet = MonoBmp(MinSheetWidth + 17, MinSheetHeight + 10, true);
    goodGun = MonoBmp(GunStripWidth, GunStripHeight, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The pictures are looked for in the current folder; libFuzzer's own paths are relative to the
    // one it started in, so the fuzz folder is current only while an input runs.
    const std::filesystem::path startFolder = std::filesystem::current_path();
    std::filesystem::current_path(FuzzFolder());
    FakePrompts prompts;
    PlayGraphicsState Graphics;
    const int role = data[0] % 3;
    const auto* picture = data + 1;
    const std::size_t pictureSize = size - 1;
    std::error_code ec;
    std::filesystem::remove("gun.bmp", ec);
    if (role == 2) {  // the input is the gun strip
        WriteBytes("new.bmp", reinterpret_cast<const std::uint8_t*>(goodSheet.constData()),
                   static_cast<std::size_t>(goodSheet.size()));
        WriteBytes("gun.bmp", picture, pictureSize);
    } else {  // the input is the sheet, with frames to read (1) or to build and write (0)
        WriteBytes("new.bmp", picture, pictureSize);
        if (role == 1)
            WriteBytes("gun.bmp", reinterpret_cast<const std::uint8_t*>(goodGun.constData()),
                       static_cast<std::size_t>(goodGun.size()));
    }
    const BuildResult result = BuildGraphics(Graphics, prompts, DataFolders());
    if ((result == BuildResult::Done) != prompts.shown.empty())
        Broken("a failed build went unsaid, or a good one said something");
    if (Graphics.GunStrip.Width() < GunStripWidth || Graphics.GunStrip.Height() < GunStripHeight)
        Broken("the gun strip is smaller than the frames");
    if (result == BuildResult::Done) {
        if (Graphics.SpriteSheet.Width() < MinSheetWidth || Graphics.SpriteSheet.Height() < MinSheetHeight)
            Broken("a sheet too small was taken");
        EnsurePlayPictures(Graphics);
        ScreenPlay drawn(Graphics, static_cast<unsigned>(size));
        drawn.play.NewGame(false, "");
        drawn.screen.RedrawPlayScreen();
        drawn.screen.DrawGun();
    }
    std::filesystem::current_path(startFolder);
    return 0;
}
