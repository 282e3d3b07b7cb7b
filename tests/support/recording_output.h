// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <vector>

#include "sound/sound_output.h"
#include "support/recording_sounds.h"

// Remembers what reaches the output and every turn of its switch.
class RecordingOutput : public SoundOutput {
public:
    void Play(SoundEffect effect, int strength) override { played.push_back({effect, strength}); }
    void SetOn(bool on) override { switches.push_back(on); }

    std::vector<SoundEffect> Effects() const
    {
        std::vector<SoundEffect> effects;
        for (const RecordingSounds::Played& p : played)
            effects.push_back(p.effect);
        return effects;
    }

    std::vector<RecordingSounds::Played> played;
    std::vector<bool> switches;
};
