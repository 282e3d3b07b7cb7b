// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include "editor/map_editor.h"
#include "engine/play.h"
#include "engine/services.h"
#include "menu/menu.h"
#include "render/editor_screen.h"
#include "render/play_graphics_state.h"
#include "render/screen_play_view.h"
#include "scores/high_score.h"
#include "shell/map_recovery.h"
#include "shell/screen_flow.h"
#include "shell/window_state.h"

class DataFolders;
class Desktop;
class Prompts;
class RecoveryCopy;

// The rules' message boxes, shown through the given prompts.
class PromptMessages : public MessageSink {
public:
    explicit PromptMessages(Prompts& prompts) : prompts_(prompts) {}
    void ShowMessage(const std::string& text, const std::string& caption) override;

private:
    Prompts& prompts_;
};

// The outside services the program's objects use: main makes the real ones, tests fakes. They are
// lent, and outlive the objects.
struct Services {
    SoundSink& sounds;
    RandomSource& random;
    MessageSink& messages;
    Prompts& prompts;                      // message boxes and file dialogs
    Desktop& desktop;                      // the screen and the pointer
    const DataFolders& data;               // where the game's installed files lie
    RecoveryCopy* recoveryCopy = nullptr;  // the editor's map kept against a kill; none for a second program
};

// The program's objects and who holds them: main makes one and hands it to the window, tests make
// their own with fakes.
struct Orvanta {
    explicit Orvanta(const Services& services);
    Orvanta(const Orvanta&) = delete;
    Orvanta& operator=(const Orvanta&) = delete;

    SoundSink& sounds;
    RandomSource& random;
    MessageSink& messages;
    Prompts& prompts;
    Desktop& desktop;
    const DataFolders& data;
    MapRecovery recovery;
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

// The members of a program that the screen flow and the editor's commands are lent.
ScreenFlow::Uses FlowUses(Orvanta& app);
EditorCommands::Uses CommandUses(Orvanta& app);
