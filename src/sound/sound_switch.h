// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include "sound/sound_output.h"

class QSettings;

// Sound on or off, as the player last chose with the M key; the choice is kept
// in settings at once, so the next run starts with it. Effects reach the
// output only while the sound is on.
class SoundSwitch : public SoundSink {
public:
    // Sets the output on or off as remembered.
    SoundSwitch(SoundOutput& output, QSettings& settings);

    void Play(SoundEffect effect, int strength) override;
    bool On() const { return on_; }
    void Toggle();

private:
    SoundOutput& output_;
    QSettings& settings_;
    bool on_ = true;
};
