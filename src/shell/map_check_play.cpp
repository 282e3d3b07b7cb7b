// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "shell/map_check_play.h"

#include "analysis/level_bot.h"
#include "engine/game_state.h"
#include "engine/services.h"

namespace {

// The bot plays on the program's one play state and sets the engine's services for its play: on the GUI
// thread, between two ticks, with everything put back afterwards and nothing heard or shown meanwhile.
levelbot::PlayResult PlaySeedBetweenTicks(const BallGrid& grid, unsigned seed)
{
    const GameDriveState kept = Game;
    PlayView& view = View();
    RandomSource& random = Random();
    SoundSink& sounds = Sounds();
    MessageSink& messages = Messages();
    SetSoundSink(nullptr);
    SetMessageSink(nullptr);
    const levelbot::PlayResult result = levelbot::PlayGrid(grid, seed, levelbot::Player::Aimed);
    Game = kept;
    SetPlayView(&view);
    SetRandomSource(&random);
    SetSoundSink(&sounds);
    SetMessageSink(&messages);
    return result;
}

}  // namespace

SeedPlay MapCheckPlay() { return PlaySeedBetweenTicks; }
DifficultyWorker::Mode MapCheckMode() { return DifficultyWorker::Mode::Timer; }
