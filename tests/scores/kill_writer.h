// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <cstdint>
#include <vector>

#include "engine/map_file.h"
#include "scores/high_score.h"

// The two versions of game.hs and of a map that the kill test's writer saves in turn: a large list
// (40,000 records, far more than play gives) and a full map, the two versions different in every record.
namespace killtest {

inline constexpr int Records = 40000;

inline std::list<tScore> List(int version)
{
    const QString names[2] = {QStringLiteral("old"), QStringLiteral("Новый")};
    std::list<tScore> list;
    for (int i = Records; i > 0; --i)
        list.push_back({names[version], i * 2 + version});
    return list;
}

inline BallGrid Map(int version)
{
    BallGrid grid{};
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= StoredRows; ++row) {
            grid[column][row].Present = (column + row + version) % 4 != 0;
            grid[column][row].Color = (column * 3 + row + version) % ColorKinds;
            grid[column][row].X = version * 1000.0 + column;
        }
    return grid;
}

inline std::vector<std::uint8_t> ListBytes(int version)
{
    std::vector<std::uint8_t> out;
    for (const tScore& s : List(version)) {
        const auto r = EncodeScore(s);
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

}  // namespace killtest
