// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// Writes the seed corpora of the fuzz targets, all made by the game's own code:
//   make_fuzz_corpus <folder>   (fills <folder>/map, <folder>/scores and <folder>/bitmap)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <QApplication>
#include <QBuffer>
#include <QImage>

#include "tools/art/art.h"
#include "tools/art/levels.h"
#include "engine/map_file.h"
#include "render/play_graphics_state.h"
#include "scores/high_score.h"

namespace {

namespace fs = std::filesystem;

// The stream replaces an existing file, so a second run overwrites its seeds, but it creates no
// folders: the parent must exist already.
void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The role goes in front of the picture because the bitmap target takes its first byte modulo 3 as
// the role and reads the rest as the file. The BMP is written to memory first, then copied in
// behind that byte.
std::vector<std::uint8_t> Bmp(const QImage& image, std::uint8_t role)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    std::vector<std::uint8_t> out{role};
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

// The records follow each other with no header or count, so the scores target can tell their
// number from the size alone.
std::vector<std::uint8_t> Scores(const std::vector<tScore>& scores)
{
    std::vector<std::uint8_t> out;
    for (const tScore& s : scores) {
        const auto record = EncodeScore(s);
        out.insert(out.end(), record.begin(), record.end());
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_corpus <folder>\n");
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt picks its platform plugin while the application object is built, so the variable has to
    // be set before this line; offscreen then needs no display.
    QApplication app(argc, argv);
    const fs::path root(argv[1]);
    // All three folders are made before the first Write, which could not open a file without them.
    for (const char* sub : {"map", "scores", "bitmap"})
        fs::create_directories(root / sub);

    // Maps: the game's levels, and a few spoilt ones.
    std::vector<std::uint8_t> first;
    for (int level = 1; level <= 6; ++level) {
        const std::vector<std::uint8_t> map = EncodeMap(*LevelMap(level));
        if (level == 1)
            first = map;
        Write(root / "map" / ("level" + std::to_string(level) + ".tsl"), map);
    }
    // Cuts level 1 to its first 4000 bytes; the encoded map must be at least that long for this
    // range to be valid.
    Write(root / "map" / "short.tsl", std::vector<std::uint8_t>(first.begin(), first.begin() + 4000));
    // Only two bytes differ from a good map, so everything else still decodes as level 1 would.
    std::vector<std::uint8_t> badColor = first;
    badColor[3 * MapRecordSize + 32] = 1;
    badColor[3 * MapRecordSize + 36] = 9;
    Write(root / "map" / "bad-colour.tsl", badColor);
    std::vector<std::uint8_t> longer = first;
    longer.insert(longer.end(), 100, 0xab);
    Write(root / "map" / "longer.tsl", longer);

    // Score lists.
    Write(root / "scores" / "three.hs",
          Scores({{QStringLiteral("Иван"), 120},
                  {QStringLiteral("Anna"), 120},
                  {QStringLiteral("Пользователь"), -5}}));
    std::vector<tScore> twelve;
    // Points fall steadily from 1000 to 1000 - 37 * 11 = 593, so the list is already in order and
    // has no ties.
    for (int i = 0; i < 12; ++i)
        twelve.push_back({QStringLiteral("игрок %1").arg(i), 1000 - 37 * i});
    Write(root / "scores" / "twelve.hs", Scores(twelve));
    // Two whole records, then a 13-byte tail; the target counts records by integer division.
    std::vector<std::uint8_t> partial = Scores({{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}});
    partial.insert(partial.end(), 13, 0x41);
    Write(root / "scores" / "partial.hs", partial);
    std::vector<std::uint8_t> longName = Scores({{QStringLiteral("x"), 7}});
    // Overwrites the record's first byte, though the encoded name is one letter; the file's length
    // does not change.
    longName[0] = 200;
    Write(root / "scores" / "long-name.hs", longName);

    // Pictures: the first byte says whether the rest is the sheet with frames to build (0), the
    // sheet with frames to read (1) or the gun strip (2). One-bit pictures keep the inputs small.
    const QImage sheet = DrawSpriteSheet();
    const QImage monoSheet = sheet.convertToFormat(QImage::Format_Mono);
    Write(root / "bitmap" / "sheet-build.bmp", Bmp(monoSheet, 0));
    Write(root / "bitmap" / "sheet-read.bmp", Bmp(monoSheet, 1));
    // Exactly the size the target demands of a strip, with one value in all pixels.
    QImage gun(GunStripWidth, GunStripHeight, QImage::Format_Mono);
    gun.fill(1);
    Write(root / "bitmap" / "gun.bmp", Bmp(gun, 2));
    Write(root / "bitmap" / "small-24bit.bmp",
          Bmp(sheet.copy(0, 0, 16, 12).convertToFormat(QImage::Format_RGB888), 1));
    Write(root / "bitmap" / "small-8bit.bmp",
          Bmp(sheet.copy(0, 0, 24, 24).convertToFormat(QImage::Format_Indexed8), 0));
    return 0;
}
