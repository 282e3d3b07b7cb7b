// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "sound/sound_switch.h"

#include <cerrno>

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include "files/regular_file.h"
#include "platform/file_names.h"

namespace {

const QString SoundOnKey = QStringLiteral("sound/on");

} // namespace

QString SettingsFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/orvanta/orvanta.conf");
}

std::unique_ptr<QSettings> OpenSettings(const QString& path)
{
    // Looked at without waiting, before the settings object opens the file in a way that would.
    const RegularFile file(LocalPath(path));
    if (file.IsOpen() ? file.Size() > MaxSettingsSize : file.Error() != ENOENT)
        return nullptr;
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

SoundSwitch::SoundSwitch(SoundOutput& output, QSettings* settings)
    : output_(output), settings_(settings), on_(!settings || settings->value(SoundOnKey, true).toBool())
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
    if (!settings_)
        return;
    settings_->setValue(SoundOnKey, on_);
    settings_->sync();
}
