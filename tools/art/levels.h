// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include "engine/ball.h"

#include <optional>
#include <string>

// The level maps shipped with the game, easiest first. The tournament plays the map files of a folder in
// the plain order of their names, so the names must sort in the order of play.
constexpr int LevelCount = 30;

// "level1.tsl" ... "level9.tsl", then "level_10.tsl" ... : the underscore sorts after every digit, so the
// two-digit numbers follow the one-digit ones, and "level1.tsl" stays the first map.
std::string LevelFileName(int number);

// Rows 1..15 of level number (1..LevelCount); nothing for any other number.
std::optional<BallGrid> LevelMap(int number);
