// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "shell/orvanta.h"

#include <QString>

#include "platform/logging.h"
#include "platform/prompts.h"

// Builds the program's objects from the lent services and hands references to them on to the
// screen flow and the editor's commands. Engine messages pass through PromptMessages, which logs
// the text before showing it.
void PromptMessages::ShowMessage(const std::string& text, const std::string& caption)
{
    // Every message of the engine is about a map file that could not be read, written or played.
    qCInfo(LogFiles, "map file: %s", text.c_str());
    prompts_.Message(QString::fromStdString(text), QString::fromStdString(caption));
}

// Members are initialised in their declared order, not the order of this list. So prompts is bound
// before recovery takes it, and playScreen must not call play in its constructor.
Orvanta::Orvanta(const Services& services)
    : sounds(services.sounds), random(services.random), messages(services.messages),
      prompts(services.prompts), desktop(services.desktop), data(services.data),
      recovery(services.recoveryCopy, prompts), playScreen(graphics, play),
      play(playScreen, sounds, random, messages), editor(random, messages), menu(prompts, data),
      highScores(prompts)
{}

ScreenFlow::Uses FlowUses(Orvanta& app)
{
    // These are references into app, so app must outlive whatever holds them.
    return {.shell = app.shell,
            .play = app.play,
            .editor = app.editor,
            .graphics = app.graphics,
            .menu = app.menu,
            .sounds = app.sounds,
            .prompts = app.prompts,
            .data = app.data,
            .recovery = app.recovery};
}

EditorCommands::Uses CommandUses(Orvanta& app)
{
    return {.editor = app.editor,
            .editorScreen = app.editorScreen,
            .graphics = app.graphics,
            .prompts = app.prompts,
            .desktop = app.desktop,
            .data = app.data,
            .recovery = app.recovery};
}
