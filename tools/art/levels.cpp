#include "art/levels.h"

#include <array>
#include <string_view>

namespace {

// Each level is drawn row by row as it looks on screen: odd rows hold 10 cells, even rows 9 and are
// indented by half a ball. Letters name the colours (Blue, Turquoise, Green, Yellow, Red, Lilac); a dot is
// an empty cell; blanks only line the rows up.
using LevelRows = std::array<std::string_view, StoredRows>;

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
    // 2. Nested chevrons in four colours.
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
    // 3. Two jewels on a blue cloth, five colours.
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
    // 4. A rainbow arch in all six colours.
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
    // 5. Three striped pillars under a patchwork ceiling: cut a stripe and all below it falls.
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
    // 6. A dense mosaic of small patches in all six colours.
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
}};

int ColorOf(char letter)
{
    switch (letter) {
    case 'B': return 0;
    case 'T': return 1;
    case 'G': return 2;
    case 'Y': return 3;
    case 'R': return 4;
    case 'L': return 5;
    case '.': return -1;
    default: return -2;
    }
}

} // namespace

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
