// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "engine/services.h"

#include "engine/play_view.h"

namespace {

// Keeps one process-wide view, message sink, sound sink and random source, each reached through a
// pointer that starts at a do-nothing or fixed-seed default. The setters swap a pointer, and null
// brings the default back, so the accessors can dereference without a test. The pointers own
// nothing: an object set here must outlive its use or be unset first.
class SilentSink : public MessageSink {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

class QuietSounds : public SoundSink {
public:
    void Play(SoundEffect, int) override {}
};

NullPlayView nullView;
SilentSink silentSink;
QuietSounds quietSounds;
// The seed is fixed, so runs that set no source draw the same sequence; a return to it by null
// carries on where it stopped.
SeededRandom defaultRandom(1);

PlayView* currentView = &nullView;
MessageSink* currentSink = &silentSink;
SoundSink* currentSounds = &quietSounds;
RandomSource* currentRandom = &defaultRandom;

} // namespace

PlayView& View() { return *currentView; }
MessageSink& Messages() { return *currentSink; }
SoundSink& Sounds() { return *currentSounds; }
RandomSource& Random() { return *currentRandom; }
int Random(int n) { return currentRandom->Next(n); }

void SetPlayView(PlayView* view) { currentView = view ? view : &nullView; }
void SetMessageSink(MessageSink* sink) { currentSink = sink ? sink : &silentSink; }
void SetSoundSink(SoundSink* sink) { currentSounds = sink ? sink : &quietSounds; }
void SetRandomSource(RandomSource* source) { currentRandom = source ? source : &defaultRandom; }
