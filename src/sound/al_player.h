// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <memory>
#include <string>

#include "sound/sound_files.h"
#include "sound/sound_output.h"

// Plays the effects through the system's audio output with OpenAL. The sounds
// are loaded once, when the sound is first on, and played on OpenAL's own
// sources, which run by themselves: Play only starts one and never waits.
// Without an output device, or for a sound whose file is missing or broken, it
// stays silent and says nothing.
class AlSoundPlayer : public SoundOutput {
public:
    // Opens nothing yet: a player who keeps the sound off never pays for it.
    // deviceName picks an output other than the default.
    explicit AlSoundPlayer(std::string folder, std::string deviceName = {});
    ~AlSoundPlayer() override;
    AlSoundPlayer(const AlSoundPlayer&) = delete;
    AlSoundPlayer& operator=(const AlSoundPlayer&) = delete;

    void Play(SoundEffect effect, int strength) override;
    // The first time on opens the output and loads the sounds; off stops every
    // sound and pauses the output, so that its mixing costs nothing.
    void SetOn(bool on) override;

    bool HasOutput() const;
    bool HasSound(SoundEffect effect, int level = 0) const;
    // How many effects are sounding now.
    int Sounding() const;

private:
    void Open();

    struct Output;
    std::unique_ptr<Output> output_;
    std::string folder_;
    std::string deviceName_;
    bool on_ = false;
    bool opened_ = false;  // tried, whether or not there was a device
};
