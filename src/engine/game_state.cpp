// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "engine/game_state.h"

GameDriveState Game;

void ResetGame() { Game = GameDriveState{}; }
