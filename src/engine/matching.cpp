#include "game_drive.h"
#include "game_state.h"

void CollectGroup(int, int) {}
void BurstGroup() {}
void MarkSupported() {}
void DropUnsupported() {}
void SetCellCentre(int, int) {}
void AddFalling(const tBall& ball) { Game.FallingBalls.push_front(ball); }
void ClearFalling() { Game.FallingBalls.clear(); }
void FallStep() {}
