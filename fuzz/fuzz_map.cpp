// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// The map decoder and reader on any bytes, then a few shots on whatever map loaded, with the rules
// of play checked after every tick.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/map_file.h"
#include "engine/play.h"
#include "fuzz_support.h"
#include "play_invariants.h"

namespace {

class QuietMessages : public MessageSink {
public:
    void ShowMessage(const std::string&, const std::string&) override { ++shown; }
    int shown = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    BallGrid grid{};
    const BallGrid before = grid;
    const MapDecodeError decoded = DecodeMap(bytes, grid);
    if (decoded != MapDecodeError::None && EncodeMap(grid) != EncodeMap(before))
        Broken("a refused map changed the grid");

    const std::string path = (FuzzFolder() / "map.tsl").string();
    WriteBytes(path, data, size);
    QuietMessages messages;
    SeededRandom random(static_cast<unsigned>(size));
    NullPlayView view;
    NullSoundSink sounds;
    BallGrid readGrid{};
    const bool read = ReadMap(readGrid, path, messages);
    if (read != (decoded == MapDecodeError::None) || read == (messages.shown > 0))
        Broken("the reader and the decoder disagree, or a failure went unsaid");

    Play play(view, sounds, random, messages);
    const GameDriveState& Game = play.State();
    if (play.NewGame(true, path)) {
        // A map may hold balls in the cells beyond the right wall of the indented rows; they stay
        // where the map put them, which is no fault of the play.
        bool strayBalls = false;
        for (int column = 1; column <= FieldColumns; ++column)
            for (int row = 1; row <= FieldRows; ++row)
                strayBalls |= Game.Field[column][row].Present && !Game.InField(column, row);
        std::string broken = InvariantBroken(Game);
        if (!broken.empty())
            Broken("after loading: " + broken);
        // A few shots aimed by the input's own bytes.
        for (int shot = 0; shot < 5 && !Game.GameFinishing; ++shot) {
            const std::uint8_t aim = size ? data[(shot * 7919u) % size] : 0;
            play.RotateGun(aim & 1, aim >> 1);
            play.Fire();
            for (int tick = 0; tick < 2000 && (Game.ShotFlying() || !Game.FallingBalls.empty()); ++tick) {
                play.GameStep();
                play.FallStep();
                broken = TickBroken(Game, strayBalls);
                if (!broken.empty())
                    Broken("shot " + std::to_string(shot) + ", tick " + std::to_string(tick) + ": " + broken);
            }
            if (Game.ShotFlying())
                Broken("a shot still flies after 2000 ticks");
        }
    }
    return 0;
}
