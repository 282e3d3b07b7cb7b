// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "sound/sound_switch.h"

#include <QSettings>

namespace {

const QString SoundOnKey = QStringLiteral("sound/on");

} // namespace

SoundSwitch::SoundSwitch(SoundOutput& output, QSettings& settings)
    : output_(output), settings_(settings), on_(settings.value(SoundOnKey, true).toBool())
{
    output_.SetOn(on_);
}

void SoundSwitch::Play(SoundEffect effect, int strength)
{
    if (on_)
        output_.Play(effect, strength);
}

void SoundSwitch::Toggle()
{
    on_ = !on_;
    output_.SetOn(on_);
    settings_.setValue(SoundOnKey, on_);
    settings_.sync();
}
