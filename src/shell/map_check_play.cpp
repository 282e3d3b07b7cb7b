// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "shell/map_check_play.h"

#include "analysis/level_bot.h"

// The bot makes a play of its own for each seed, with its own random source and no view, sound or
// message box: nothing the window's play or editor uses, so it plays on a thread of its own.
SeedPlay MapCheckPlay()
{
    return [](const BallGrid& grid, unsigned seed) {
        return levelbot::PlayGrid(grid, seed, levelbot::Player::Aimed);
    };
}

DifficultyWorker::Mode MapCheckMode() { return DifficultyWorker::Mode::Thread; }
