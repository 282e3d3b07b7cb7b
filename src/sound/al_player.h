// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "sound/sound_files.h"
#include "sound/sound_output.h"

// Plays the effects through the system's audio output with OpenAL. OpenAL and
// the sounds are loaded once, when the sound is first on, and played on OpenAL's own
// sources, which run by themselves: Play only starts one and never waits.
// Without OpenAL, without an output device, or for a sound whose file is
// missing or broken, it stays silent and says nothing.
//
// OpenAL mixes all the time, sounding or not, and the menus and the editor
// never sound: once nothing has sounded for restAfter the output is paused, and
// the next effect wakes it. It counts from the end of the last sound, and is
// longer than the output's own buffering (a few updates of some 23 ms), so that
// a pause never cuts a sound's end. A thread of the player's own waits for that
// moment; it sleeps while the output rests.
class AlSoundPlayer : public SoundOutput {
public:
    static constexpr std::chrono::milliseconds DefaultRestAfter{300};

    static constexpr char DefaultLibrary[] = "libopenal.so.1";

    // Opens nothing yet, nor loads OpenAL: a player who keeps the sound off
    // never pays for it. deviceName picks an output other than the default;
    // library, another OpenAL library (the tests' missing one).
    explicit AlSoundPlayer(std::string folder, std::string deviceName = {},
                           std::chrono::milliseconds restAfter = DefaultRestAfter,
                           std::string library = DefaultLibrary);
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
    // The output is paused, by the switch or for want of anything to sound.
    bool Resting() const;

private:
    void Open();
    void RestWhenSilent();
    void StopResting();

    struct Output;
    std::unique_ptr<Output> output_;
    std::string folder_;
    std::string deviceName_;
    std::string library_;
    bool on_ = false;
    bool opened_ = false;  // tried, whether or not there was a device

    // Play, the switch and the resting thread take turns on the output.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::thread rester_;
    std::chrono::milliseconds restAfter_;
    std::chrono::steady_clock::time_point restAt_;
    bool resting_ = false;
    bool stopping_ = false;
};
