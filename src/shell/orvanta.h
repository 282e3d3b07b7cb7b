// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include "editor/map_editor.h"
#include "engine/play.h"
#include "engine/services.h"
#include "menu/menu.h"
#include "render/editor_screen.h"
#include "render/graphics.h"
#include "render/play_screen.h"
#include "scores/high_score.h"
#include "shell/window_state.h"

// The rules' message boxes, shown through the prompts in use.
class PromptMessages : public MessageSink {
public:
    void ShowMessage(const std::string& text, const std::string& caption) override;
};

// The program's objects and who holds them: main makes one and hands it to the window, tests make
// their own with fakes. The outside services (sound, the random source, message boxes) are lent.
struct Orvanta {
    Orvanta(SoundSink& soundSink, RandomSource& randomSource, MessageSink& messageSink);
    Orvanta(const Orvanta&) = delete;
    Orvanta& operator=(const Orvanta&) = delete;

    SoundSink& sounds;
    RandomSource& random;
    MessageSink& messages;
    WindowState shell;
    PlayGraphicsState graphics;
    // The play screen comes before the play, which draws through it; it only keeps a reference to the
    // play made next.
    ScreenPlayView playScreen;
    Play play;
    MapEditor editor;
    EditorScreenState editorScreen;
    MenuState menu;
    HighScoreState highScores;
};
