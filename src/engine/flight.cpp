#include "game_drive.h"
#include "game_state.h"

void GameStep() {}
void MoveShot(tBall&, int) {}
bool TouchesBall(int, int, int, int) { return false; }
void LoseShot() {}
