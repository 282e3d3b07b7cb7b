#pragma once

#include <optional>

#include "engine/ball.h"

// The level maps shipped with the game, "level1.tsl" to "level6.tsl", easiest first.
constexpr int LevelCount = 6;

// Rows 1..15 of level number (1..LevelCount); nothing for any other number.
std::optional<BallGrid> LevelMap(int number);
