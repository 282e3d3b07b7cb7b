#include "sound/sound_switch.h"

#include <QSettings>

namespace {

const QString SoundOnKey = QStringLiteral("sound/on");

} // namespace

SoundSwitch::SoundSwitch(SoundSink& output, QSettings& settings)
    : output_(output), settings_(settings), on_(settings.value(SoundOnKey, true).toBool())
{
}

void SoundSwitch::Play(SoundEffect effect, int strength)
{
    if (on_)
        output_.Play(effect, strength);
}

void SoundSwitch::Toggle()
{
    on_ = !on_;
    settings_.setValue(SoundOnKey, on_);
    settings_.sync();
}
