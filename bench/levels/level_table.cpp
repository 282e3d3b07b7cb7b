// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// Measures the shipped levels with the seeded bot: level_table [plays per level] [first level] [last level].
// For each level: its colours and balls; the aimed player's wins, mean shots and mean chances lost; the share
// of its shots where only a bank shot could burst anything; the random player's wins.
#include "analysis/level_bot.h"
#include "tools/art/levels.h"
#include "engine/map_file.h"
#include "engine/services.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

struct LevelFigures {
    int aimedWins = 0;
    long aimedShots = 0;
    int chancesLost = 0;
    long offTheWallOnly = 0;
    int randomWins = 0;
};

LevelFigures Measure(const std::string& file, int plays)
{
    LevelFigures figures;
    for (int seed = 1; seed <= plays; ++seed) {
        const auto play = [&](levelbot::Player player) {
            return levelbot::PlayMap(file, static_cast<unsigned>(seed), player);
        };
        const levelbot::PlayResult aimed = play(levelbot::Player::Aimed);
        figures.aimedWins += aimed.won;
        figures.aimedShots += aimed.shots;
        figures.chancesLost += aimed.chancesLost;
        figures.offTheWallOnly += aimed.offTheWallOnly;
        figures.randomWins += play(levelbot::Player::Random).won;
    }
    return figures;
}

}  // namespace

int main(int argc, char** argv)
{
    const int plays = argc > 1 ? std::atoi(argv[1]) : 200;
    const int first = argc > 2 ? std::atoi(argv[2]) : 1;
    const int last = argc > 3 ? std::atoi(argv[3]) : LevelCount;
    if (plays < 1)
        return 2;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvanta-level-table";
    std::filesystem::create_directories(folder);

    std::printf("| level | file | colours | balls | aimed wins /%d | mean shots | chances lost "
                "| bank shots needed | random wins /%d |\n",
                plays, plays);
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    NullMessageSink quiet;  // a map that cannot be written ends the table with its own exit code
    for (int number = first; number <= last; ++number) {
        const std::optional<BallGrid> map = LevelMap(number);
        const std::string file = (folder / LevelFileName(number)).string();
        if (!map || !WriteMap(*map, file, quiet))
            return 1;
        std::set<int> colours;
        int balls = 0;
        for (int column = 1; column <= FieldColumns; ++column)
            for (int row = 1; row <= StoredRows; ++row)
                if ((*map)[column][row].Present) {
                    ++balls;
                    colours.insert((*map)[column][row].Color);
                }
        const LevelFigures figures = Measure(file, plays);
        const double shots = static_cast<double>(figures.aimedShots);
        std::printf("| %d | %s | %zu | %d | %d | %.1f | %.2f | %.0f%% | %d |\n", number,
                    LevelFileName(number).c_str(), colours.size(), balls, figures.aimedWins, shots / plays,
                    static_cast<double>(figures.chancesLost) / plays,
                    shots > 0 ? 100.0 * static_cast<double>(figures.offTheWallOnly) / shots : 0.0,
                    figures.randomWins);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
