// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include "engine/services.h"

// The game's sounds live in this folder of the folder it runs in, one WAV file each.
inline constexpr const char* SoundFolder = "sounds";

// A burst comes in three steps of brightness, for groups of 3, 4 or 5, and more.
constexpr int BurstLevels = 3;
int BurstLevel(int balls);

struct SoundFile {
    SoundEffect effect;
    int level;  // the burst's brightness step; 0 for every other effect
    const char* name;
};

inline constexpr SoundFile SoundFiles[] = {
    {SoundEffect::Launch, 0, "launch.wav"},
    {SoundEffect::WallBounce, 0, "bounce.wav"},
    {SoundEffect::Stuck, 0, "stuck.wav"},
    {SoundEffect::Burst, 0, "burst1.wav"},
    {SoundEffect::Burst, 1, "burst2.wav"},
    {SoundEffect::Burst, 2, "burst3.wav"},
    {SoundEffect::Fall, 0, "fall.wav"},
    {SoundEffect::PushDown, 0, "push_down.wav"},
    {SoundEffect::LostChance, 0, "lost_chance.wav"},
    {SoundEffect::MapWon, 0, "map_won.wav"},
    {SoundEffect::MapLost, 0, "map_lost.wav"},
    {SoundEffect::MenuClick, 0, "click.wav"},
};
