#include "game_drive.h"
#include "game_state.h"

void PushDown() {}
void EndOfPlayTest() {}
