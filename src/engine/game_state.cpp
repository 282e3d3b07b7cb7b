#include "engine/game_state.h"

GameDriveState Game;

void ResetGame() { Game = GameDriveState{}; }
