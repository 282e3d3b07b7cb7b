// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "tools/art/levels.h"

#include <array>
#include <string_view>

namespace {

// Each level is drawn row by row as it looks on screen: odd rows hold 10 cells, even rows 9 and are
// indented by half a ball. Letters name the colours (Blue, Turquoise, Green, Yellow, Red, Lilac); a dot is
// an empty cell; blanks only line the rows up. Levels 13 and 14 were painted in the game's map editor and
// copied here from the files it saved. The layout of the table is kept by hand.
using LevelRows = std::array<std::string_view, StoredRows>;

// clang-format off
const std::array<LevelRows, LevelCount> Levels = {{
    // 1. Three wide bands of three colours: every shot finds its partners.
    {{
        "R R R Y Y Y Y B B B",
        " R R R Y Y Y B B B",
        "R R R Y Y Y Y B B B",
        " R R . Y Y Y . B B",
        ". R . . Y Y . . B .",
        "", "", "", "", "", "", "", "", "", "",
    }},
    // 2. Three wedges nested in three colours: aim for the wedge whose colour you hold.
    {{
        "Y Y Y Y B B R R R R",
        " Y Y Y B B B R R R",
        "R R Y B B B B Y B B",
        " R R Y B B B Y B B",
        "B R R Y Y Y Y R R Y",
        " B R R Y Y Y R R Y",
        ". . . R R R R . . .",
        "", "", "", "", "", "", "", "",
    }},
    // 3. Two-ball steps in three colours: each shot completes a triple on a stair.
    {{
        "B B R R Y Y R R B B",
        " B R R Y . Y R R B",
        "Y Y B B . . B B Y Y",
        " Y B B . . . B B Y",
        "R R Y Y . . Y Y R R",
        " R Y Y . . . Y Y R",
        "B B R R . . R R B B",
        " B R R . . . R R B",
        "", "", "", "", "", "", "",
    }},
    // 4. Lanterns on a green bar: burst a lantern's neck and its body falls with it.
    {{
        "G G G G G G G G G G",
        " R . . Y . Y . . R",
        "R R . . Y Y . . R R",
        " R B . . Y . . B R",
        "B B B . Y Y . B B B",
        " B B . R . R . B B",
        ". . . R R R R . . .",
        "", "", "", "", "", "", "", "",
    }},
    // 5. Four quarters round a hole, one colour each: every colour is one large group.
    {{
        "R R R R R G G G G G",
        " R R R R G G G G G",
        "R R R R . . G G G G",
        " R R R . . . G G G",
        "Y Y Y . . . . B B B",
        " Y Y . . . . . B B",
        "Y Y . . . . . . B B",
        "", "", "", "", "", "", "", "",
    }},
    // 6. Nested chevrons in four colours.
    {{
        "G G B B Y Y B B G G",
        " G B B Y Y Y B B G",
        "R G B B Y Y B B G R",
        " R G B B Y B B G R",
        "Y R G B B B B G R Y",
        " Y R G B B B G R Y",
        ". Y R G B B G R Y .",
        "", "", "", "", "", "", "", "",
    }},
    // 7. Four colours in diagonal lines: touch a line anywhere and all of it goes.
    {{
        "B R Y G B R Y G B R",
        " B R Y G B R Y G B",
        "G B R Y G B R Y G B",
        " G B R Y G B R Y G",
        "Y G B R Y G B R Y G",
        " Y G B R Y G B R Y",
        "R Y G B R Y G B R Y",
        "", "", "", "", "", "", "", "",
    }},
    // 8. Two jewels on a blue cloth, five colours.
    {{
        "B B B B B B B B B B",
        " B Y B B B B B Y B",
        "B Y R Y B B Y R Y B",
        " Y R R Y B Y R R Y",
        "T Y R Y L L Y R Y T",
        " T Y T L L L T Y T",
        "T T T L . . L T T T",
        " T . . . . . . . T",
        "", "", "", "", "", "", "",
    }},
    // 9. An hourglass: the bottom bulb hangs by a green waist; cut it and the bulb drops.
    {{
        "T T T T T T T T T T",
        " Y T T T T T T T Y",
        ". Y Y T T T T Y Y .",
        " . . Y G G G Y . .",
        ". . . . G G . . . .",
        " . . . . G . . . .",
        ". . . . R R . . . .",
        " . . . R Y R . . .",
        ". . R R Y Y R R . .",
        " . R B Y Y Y B R .",
        ". R B B Y Y B B R .",
        "", "", "", "",
    }},
    // 10. A horseshoe in five colours: the arms hang low by thin green necks.
    {{
        "B B T T R R T T B B",
        " B T T R . R T T B",
        "G B T T . . T T B G",
        " G G T . . . T G G",
        "Y G G . . . . G G Y",
        " Y Y . . . . . Y Y",
        "Y Y . . . . . . Y Y",
        "", "", "", "", "", "", "", "",
    }},
    // 11. Wide stripes slanting down to the left, five colours in pairs.
    {{
        "B T T G G Y Y R R B",
        " T T G G Y Y R R B",
        "T T G G Y Y R R B B",
        " T G G Y Y R R B B",
        "T G G Y Y R R B B T",
        " G G Y Y R R B B T",
        "G G Y Y R R B B T T",
        " G Y Y R R B B T T",
        "G Y Y R R B B T T G",
        "", "", "", "", "", "",
    }},
    // 12. Three keys hang from yellow pairs in the ceiling: burst a pair and its key falls whole.
    {{
        "T Y Y T Y Y T Y Y T",
        " . B . . Y . . B .",
        ". B B . G G . B B .",
        " . R . . G . . R .",
        ". R R . R R . R R .",
        " . G . . B . . G .",
        ". G G . B B . G G .",
        " . T . . R . . T .",
        ". . . . R R . . . .",
        "", "", "", "", "", "",
    }},
    // 13. A balance: a beam on a rod of three colours, two pans on chains; cut a chain and its pan drops.
    {{
        "B B B B B B B B B B",
        " . . . . Y . . . .",
        ". . . . R R . . . .",
        " . . . . G . . . .",
        "L L T T L L T T L L",
        " T . . . . . . . T",
        "T . . . . . . . . T",
        " Y Y Y . . . Y Y Y",
        "R R R R . . R R R R",
        " G G G . . . G G G",
        ". B B . . . . B B .",
        "", "", "", "",
    }},
    // 14. A sun setting into the sea in wide bands of all six colours: every shot still finds partners.
    {{
        "T T T T T T T T T T",
        " T T T T T T T T T",
        "T T T Y Y Y Y T T T",
        " T T Y Y Y Y Y T T",
        "L L Y Y Y Y Y Y L L",
        " L L R R R R R L L",
        "L L L R R R R L L L",
        " B B B B B B B B B",
        ". G G G G G G G G .",
        " . . B B B B B . .",
        ". . . . G G . . . .",
        "", "", "", "",
    }},
    // 15. A rainbow arch in all six colours.
    {{
        "L L L L L L L L L L",
        " B B B B B B B B B",
        "L T T T T T T T T L",
        " B G G G G G G G B",
        "L T Y Y Y Y Y Y T L",
        " B G Y R R R Y G B",
        "L T Y R . . R Y T L",
        " B G Y . . . Y G B",
        ". T . . . . . . T .",
        "", "", "", "", "", "",
    }},
    // 16. A chandelier on a red chain: burst the chain and the whole crown of six colours falls.
    {{
        "T T G G R R G G T T",
        " . . . R R R . . .",
        ". . . . R R . . . .",
        " . . . . B . . . .",
        ". . . Y B B Y . . .",
        " . . Y L B L Y . .",
        ". . Y L T T L Y . .",
        " . G L T R T L G .",
        ". G L T R R T L G .",
        " . G L T R T L G .",
        ". . G L T T L G . .",
        "", "", "", "",
    }},
    // 17. Ten stalactites under a full ceiling: cut one near its root and the rest of it falls.
    {{
        "T T G G R R G G T T",
        " B T G R R R G T B",
        "B B T G Y Y G T B B",
        " L B T Y L Y T B L",
        "L L B T L L T B L L",
        " G L B T . T B L G",
        "G G L B . . B L G G",
        " Y G L . . . L G Y",
        "Y Y G L . . L G Y Y",
        " R Y G . . . G Y R",
        "R R Y . . . . Y R R",
        " T R . . . . . R T",
        "T T . . . . . . T T",
        "", "",
    }},
    // 18. Three striped pillars under a patchwork ceiling: cut a stripe and all below it falls.
    {{
        "L L Y Y L L Y Y L L",
        " G L Y Y G Y Y L G",
        "G G . . G G . . G G",
        " B . . . R . . . T",
        "B B . . R R . . T T",
        " R . . . T . . . B",
        "R R . . T T . . B B",
        " T . . . B . . . R",
        "T T . . B B . . R R",
        " Y . . . G . . . Y",
        "Y Y . . G G . . Y Y",
        "", "", "", "",
    }},
    // 19. Curtains parted in the middle: strands of one colour each, the inner ones shield the outer ones.
    {{
        "Y Y Y Y T T Y Y Y Y",
        " G B R L . L R B G",
        "G B R L . . L R B G",
        " B R L . . . L R B",
        "B R L . . . . L R B",
        " R L . . . . . L R",
        "R L . . . . . . L R",
        " L . . . . . . . L",
        "L . . . . . . . . L",
        "", "", "", "", "", "",
    }},
    // 20. A mushroom: its wide cap hides a stem of mixed colours; reach it off the walls past the rim.
    {{
        "B B T T Y Y T T B B",
        " B T T L Y L T T B",
        "L L B B Y Y B B L L",
        " . . . . R . . . .",
        ". . . . B L . . . .",
        " . . . . T . . . .",
        ". . . . G R . . . .",
        " . G G R Y R G G .",
        ". G G R R R R G G .",
        " . . G G G G G . .",
        "", "", "", "", "",
    }},
    // 21. A dense mosaic of small patches in all six colours.
    {{
        "R R B B Y Y B B R R",
        " R L B G Y G B L R",
        "T L L G G G G L L T",
        " T Y L R G R L Y T",
        "B T Y R R R R Y T B",
        " B T Y B R B Y T B",
        "G B T L B B L T B G",
        " G G T L Y L T G G",
        "Y G R T Y Y T R G Y",
        " Y R R T . T R R Y",
        "", "", "", "", "",
    }},
    // 22. A honeycomb of small clusters, every colour next to every other.
    {{
        "B B T T G G T T B B",
        " B Y B T G T B Y B",
        "Y R Y T G G T Y R Y",
        " Y Y L L G L L Y Y",
        "L L R R L L R R L L",
        " L R B R L R B R L",
        "G G R R T T R R G G",
        " G T T Y T Y T T G",
        ". G T Y Y Y Y T G .",
        " . . T . Y . T . .",
        "", "", "", "", "",
    }},
    // 23. Deep curtains: strands of one colour hang to row twelve, a few push-downs from the danger rows.
    {{
        "R B T G Y L L Y G T",
        " R B T G Y L Y G T",
        "L R B T G Y G T B R",
        " L R B T G T B R L",
        "Y L R B T T B R L Y",
        " Y L R B . B R L Y",
        "G Y L R . . R L Y G",
        " G Y L . . . L Y G",
        "T G Y L . . L Y G T",
        " T G Y . . . Y G T",
        "B T G . . . . G T B",
        " B T . . . . . T B",
        "", "", "",
    }},
    // 24. A brick wall: bricks of three balls, every course shifted against the one above.
    {{
        "R R R B B B Y Y Y G",
        " G G L L L T T T R",
        "T T T R R R B B B L",
        " Y Y G G G L L L T",
        "B B B Y Y Y T T T R",
        " L L R R R G G G B",
        "G G G L L L B B B Y",
        " T T Y Y Y R R R L",
        "Y Y Y T T T L L L B",
        " R R B B B Y Y Y G",
        "L L L G G G R R R T",
        "", "", "", "",
    }},
    // 25. Tartan: pairs of colours cross in checks down to the twelfth row.
    {{
        "B B R R B B R R B B",
        " B T T G G T T B B",
        "R T T R R T T R R T",
        " R G G Y Y G G R R",
        "B B Y Y B B Y Y L L",
        " L L B B L L B B L",
        "Y Y L L Y Y L L Y Y",
        " G Y Y G G Y Y G G",
        "T G G T T G G T T R",
        " T R R T T R R T T",
        ". B L L B B L L B .",
        " . B . . . . . B .",
        "", "", "",
    }},
    // 26. A low mosaic: triangles of three colours interlock down to row thirteen.
    {{
        "B B R R Y Y R R B B",
        " B R T Y Y T R B B",
        "G T T L Y L T T G G",
        " G L L B B L L G G",
        "Y Y L R B R L Y Y R",
        " R Y R R B R Y R R",
        "T R G G L L G G R T",
        " T G Y L L Y G T T",
        "B B Y Y T T Y Y B B",
        " L B R T T R B L L",
        "L G R R G G R R G L",
        " G G B B G B B G G",
        "Y T T B Y Y B T T Y",
        "", "",
    }},
    // 27. A wall of small patches in all six colours, full to row thirteen.
    {{
        "L L R R B B T T G G",
        " L Y R B Y T G Y G",
        "Y Y G G L L R R B B",
        " T G R L B R T B L",
        "T T B B R R Y Y L L",
        " B R T Y G Y L T R",
        "G G L L T T B B Y Y",
        " R L Y G L R G B Y",
        "R R Y Y G G L L T T",
        " Y T B R T L B G T",
        "B B T T Y Y R R G G",
        " L G G B L B Y R B",
        "L L R R B B G G Y Y",
        "", "",
    }},
    // 28. A wall of pairs to row thirteen with a course of lone balls in every third row.
    {{
        "R R L L R R L L R R",
        " B Y Y B B Y Y B B",
        "T B G R Y L T B G R",
        " L R R L L R R L L",
        "Y Y B B Y Y B B Y Y",
        " L R B G T Y L R B",
        "R R L L R R L L R R",
        " B Y Y B B Y Y B B",
        "T B G R Y L T B G R",
        " L R R L L R R L L",
        "Y Y B B Y Y B B Y Y",
        " L R B G T Y L R B",
        "R R L L R R L L R R",
        "", "",
    }},
    // 29. Pairs above, lone balls in the four lowest courses: each needs two shots while the push-down comes.
    {{
        "R R L L R R L L R R",
        " B Y Y B B Y Y B B",
        "G G T T G G T T G G",
        " L R R L L R R L L",
        "Y Y B B Y Y B B Y Y",
        " T G G T T G G T T",
        "R R L L R R L L R R",
        " G T Y L R B G T Y",
        "T B G R Y L T B G R",
        " L R B G T Y L R B",
        "R Y L T B G R Y L T",
        "", "", "", "",
    }},
    // 30. The last wall: full to row fourteen, lone balls in every third course; the danger rows are near.
    {{
        "R R L L R R L L R R",
        " B Y Y B B Y Y B B",
        "T B G R Y L T B G R",
        " L R R L L R R L L",
        "Y Y B B Y Y B B Y Y",
        " L R B G T Y L R B",
        "R R L L R R L L R R",
        " B Y Y B B Y Y B B",
        "T B G R Y L T B G R",
        " L R R L L R R L L",
        "Y Y B B Y Y B B Y Y",
        " L R B G T Y L R B",
        "R R L L R R L L R R",
        " B Y Y B B Y Y B B",
        "",
    }},
}};
// clang-format on

int ColorOf(char letter)
{
    switch (letter) {
    case 'B':
        return 0;
    case 'T':
        return 1;
    case 'G':
        return 2;
    case 'Y':
        return 3;
    case 'R':
        return 4;
    case 'L':
        return 5;
    case '.':
        return -1;
    default:
        return -2;
    }
}

}  // namespace

std::string LevelFileName(int number)
{
    return (number < 10 ? "level" : "level_") + std::to_string(number) + ".tsl";
}

std::optional<BallGrid> LevelMap(int number)
{
    if (number < 1 || number > LevelCount)
        return std::nullopt;
    BallGrid grid{};
    const LevelRows& rows = Levels[static_cast<std::size_t>(number - 1)];
    for (int row = 1; row <= StoredRows; ++row) {
        const std::string_view text = rows[static_cast<std::size_t>(row - 1)];
        int column = 0;
        for (const char letter : text) {
            if (letter == ' ')
                continue;
            const int color = ColorOf(letter);
            ++column;
            if (color == -2 || column > (row % 2 == 1 ? FieldColumns : FieldColumns - 1))
                return std::nullopt;
            if (color >= 0) {
                grid[column][row].Present = true;
                grid[column][row].Color = color;
            }
        }
        if (column != 0 && column != (row % 2 == 1 ? FieldColumns : FieldColumns - 1))
            return std::nullopt;
    }
    return grid;
}
