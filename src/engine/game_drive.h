// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <string>

#include "engine/ball.h"

// The operations of a play. They work on the one play state, Game (game_state.h),
// and reach the screen through View() (services.h).

// Sets up a play of a random map (fromFile false) or of a map file. Returns
// false when the map file cannot be read or holds no ball at all: it is refused
// with a message and must not be played. Balls outside the field are dropped.
bool NewGame(bool fromFile, const std::string& fileName);
// The same for a map held in memory, as a map file of that grid would start; an empty one is refused.
bool NewGameOfGrid(const BallGrid& grid);

// Draws a colour among those still in play and counts it.
int DrawColor();

void RotateGun(bool left, int step);
void Fire();

// Flight and landing.
void GameStep();
void MoveShot(tBall& ball, int units);
bool TouchesBall(int a, int b, int c, int r);
void LoseShot();

// Matching, support and falling balls.
void CollectGroup(int column, int row);
void BurstGroup();
void MarkSupported();
void DropUnsupported();
void SetCellCentre(int column, int row);
void AddFalling(const tBall& ball);
void ClearFalling();
void FallStep();

// Push-down and the end of a play.
// A chance is lost: 100 points off (never below 0), one chance less, the
// ceiling back to the top and the count of shots towards a push-down restarted.
void LoseChance();
void PushDown();
void EndOfPlayTest();
