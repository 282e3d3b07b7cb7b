// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <vector>

#include "engine/services.h"

// Remembers every effect played, in order, instead of sounding it.
class RecordingSounds : public SoundSink {
public:
    struct Played {
        SoundEffect effect;
        int strength;
        bool operator==(const Played&) const = default;
    };

    void Play(SoundEffect effect, int strength) override { played.push_back({effect, strength}); }

    std::vector<SoundEffect> Effects() const
    {
        std::vector<SoundEffect> effects;
        for (const Played& p : played)
            effects.push_back(p.effect);
        return effects;
    }

    std::vector<Played> played;
};
