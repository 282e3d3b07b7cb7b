// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include "engine/ball.h"

#include <string>

// A simple player that plays a map to its end through the engine's own operations, the way the game
// loop drives them: fire, then one GameStep and one FallStep per tick.
//
// The aimed player tries every gun angle the arrow keys reach (10, 15, ... 170 degrees) on a copy of the
// play, flies the shot to rest there and takes the best landing: most balls removed (burst and dropped);
// with no burst, most same-coloured neighbours of the placed ball, then the highest row; a shot that costs
// a chance only when nothing else is left. Equal angles are drawn by lot. It never looks at the waiting ball,
// and its hand is not steady: the gun ends up to AimSlack degrees off the chosen angle, so shots that need
// a precise angle (narrow gaps, bank shots) miss now and then. The random player fires at an angle drawn
// from the same set.
//
// It plays on the engine's one play state, Game, and sets the engine's random source and view while it
// plays: never call it while a window's play could run the engine.
namespace levelbot {

enum class Player { Aimed, Random };

constexpr int AimSlack = 3;
constexpr int BurstValue = 1000;  // per ball removed; more than any landing without a burst

struct PlayResult {
    bool won = false;
    int shots = 0;
    int chancesLost = 0;
    int offTheWallOnly = 0;  // aimed shots where only a shot off a side wall could burst anything
};

// Plays the map file once. The seed fixes the engine's colours and the player's lots.
PlayResult PlayMap(const std::string& mapFile, unsigned seed, Player player);

// Plays a map held in memory once, exactly as a play of its map file.
PlayResult PlayGrid(const BallGrid& grid, unsigned seed, Player player);

}  // namespace levelbot
