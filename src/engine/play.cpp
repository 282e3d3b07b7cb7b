// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// The play as a whole: its services, the start and refusal of a play, and the colours it draws. The rules
// have files of their own: a new play and the gun (new_game.cpp), flight and landing (flight.cpp), groups
// and support (matching.cpp), the ceiling's push-down (push_down.cpp).
#include "engine/play.h"

Play::Play(PlayView& view, SoundSink& sounds, RandomSource& random, MessageSink& messages)
    : view_(view), sounds_(sounds), random_(random), messages_(messages)
{}

int Play::DrawColor()
{
    // With no colour in play there is nothing to draw; callers never get here
    // then, but a draw must not spin forever.
    if (Game.ColorTotal() <= 0)
        return 0;
    int c = Random().Next(ColorKinds);
    while (Game.ColorCount[c] <= 0)
        c = Random().Next(ColorKinds);
    Game.ColorCount[c] += 1;
    return c;
}

// A refused play is decided before it starts: Fire launches nothing and the game loop never
// steps it.
void Play::RefusePlay()
{
    Game.LoadedColor = 0;
    Game.NextColor = 0;
    Game.GameFinishing = true;
    View().RestorePlayBuffer();
}

void Play::ResetPlay()
{
    Game.Score = 0;
    Game.Chances = 3;
    Game.Shot.Present = false;
    Game.GameFinished = false;
    Game.GameFinishing = false;
    Game.GameWon = false;
    Game.Paused = false;
    ClearFalling();
    Game.ColorCount.fill(0);
    Game.CeilingShift = 0;
    Game.ShotsSinceShift = 0;
    Game.ShotsFired = 0;
    Game.GunAngle = 90;
}
