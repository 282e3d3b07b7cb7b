// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include "engine/play.h"
#include "engine/services.h"
#include "render/play_graphics_state.h"
#include "render/screen_play_view.h"
#include "support/play_access.h"

// A play screen of its own pictures, drawing a play that makes no sound and shows no message.
struct QuietPlayScreen {
    PlayGraphicsState Graphics;
    NullSoundSink sounds;
    NullMessageSink messages;
    SeededRandom random{1};
    ScreenPlayView screen{Graphics, play};  // keeps only a reference to the play made next
    Play play{screen, sounds, random, messages};
    GameDriveState& Game = PlayAccess::Game(play);
};
