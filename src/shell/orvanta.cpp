// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "shell/orvanta.h"

#include <QString>

#include "platform/logging.h"
#include "platform/prompts.h"

void PromptMessages::ShowMessage(const std::string& text, const std::string& caption)
{
    // Every message of the engine is about a map file that could not be read, written or played.
    qCInfo(LogFiles, "map file: %s", text.c_str());
    UserPrompts().Message(QString::fromStdString(text), QString::fromStdString(caption));
}

Orvanta::Orvanta(SoundSink& soundSink, RandomSource& randomSource, MessageSink& messageSink)
    : sounds(soundSink), random(randomSource), messages(messageSink), playScreen(graphics, play),
      play(playScreen, sounds, random, messages), editor(random, messages)
{}
