#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/services.h"
#include "sound/sound_files.h"

// Plays the effects through the system's audio output with OpenAL. The sounds
// are loaded once at start and played on OpenAL's own sources, which run by
// themselves: Play only starts one and never waits. Without an output device,
// or for a sound whose file is missing or broken, it stays silent and says nothing.
class AlSoundPlayer : public SoundSink {
public:
    // Opens the default output, or the one named, and loads every sound of folder.
    explicit AlSoundPlayer(const std::string& folder, const char* deviceName = nullptr);
    ~AlSoundPlayer() override;
    AlSoundPlayer(const AlSoundPlayer&) = delete;
    AlSoundPlayer& operator=(const AlSoundPlayer&) = delete;

    void Play(SoundEffect effect, int strength) override;

    bool HasOutput() const;
    bool HasSound(SoundEffect effect, int level = 0) const;
    // How many effects are sounding now.
    int Sounding() const;

private:
    struct Output;
    std::unique_ptr<Output> output_;
};
