// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// The high-score file on any bytes: loaded, one entry added, saved and loaded again. The list must
// come out in order, the save must keep every whole record, and the second load must give the same list.
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include <QFile>

#include "files/little_endian.h"
#include "fuzz_support.h"
#include "scores/high_score.h"
#include "support/fake_prompts.h"

namespace {

std::vector<std::pair<QString, std::int32_t>> Listed(const HighScoreState& HighScores)
{
    std::vector<std::pair<QString, std::int32_t>> out;
    for (const tScore& s : HighScores.ScoreList)
        out.emplace_back(s.PlayerName, s.Points);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FakePrompts prompts;
    HighScoreState HighScores(prompts);
    HighScores.FolderOverride = QString::fromStdString(FuzzFolder().string());
    const std::filesystem::path file = FuzzFolder() / "game.hs";
    WriteBytes(file, data, size);

    HighScores.LoadScores();
    const std::size_t records = size / ScoreRecordSize;
    if (HighScores.ScoreList.size() != records || !prompts.shown.empty())
        Broken("a small file did not load whole and silently");
    for (auto it = HighScores.ScoreList.begin(); it != HighScores.ScoreList.end(); ++it)
        if (std::next(it) != HighScores.ScoreList.end() && it->Points < std::next(it)->Points)
            Broken("the list is out of order");
    if (HighScores.ScoreLines().size() !=
        static_cast<qsizetype>(std::min<std::size_t>(records, ShownScores) + 1))
        Broken("the window does not show the best ten");

    const std::int32_t newPoints = size >= 4 ? le::GetI32(data) : 0;
    HighScores.InsertScore({QStringLiteral("Игрок"), newPoints});
    if (HighScores.SaveScores() != SaveResult::Saved)
        Broken("the list was not saved");
    if (std::filesystem::file_size(file) != (records + 1) * ScoreRecordSize)
        Broken("the save lost a record");

    const auto saved = Listed(HighScores);
    HighScores.LoadScores();
    if (Listed(HighScores) != saved) {
        // Names keep only what the code page holds and what the file's bytes can say; each
        // entry must still come back in its place with its points.
        auto again = Listed(HighScores);
        if (again.size() != saved.size())
            Broken("the reload lost a record");
        for (std::size_t i = 0; i < saved.size(); ++i)
            if (again[i].second != saved[i].second)
                Broken("the reload changed the order");
    }
    return 0;
}
