// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "sound/sound_switch.h"

#include <cerrno>

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include "files/regular_file.h"
#include "files/system_reason.h"
#include "platform/file_names.h"
#include "platform/logging.h"

namespace {

const QString SoundOnKey = QStringLiteral("sound/on");

}  // namespace

QString SettingsFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/orvanta/orvanta.conf");
}

std::optional<std::string> SettingsFileRefused(const QString& path)
{
    // Looked at without waiting, before the settings object opens the file in a way that would.
    const RegularFile file(LocalPath(path));
    if (file.IsOpen() ? file.Size() > MaxSettingsSize : file.Error() != ENOENT)
        return file.IsOpen() ? std::string("the file is too big") : SystemReason(file.Error());
    // A write takes a lock file beside it first, and reads a lock that is there already.
    const RegularFile lock(LocalPath(path + QStringLiteral(".lock")));
    if (!lock.IsOpen() && lock.Error() != ENOENT)
        return "its lock: " + SystemReason(lock.Error());
    return std::nullopt;
}

std::unique_ptr<QSettings> OpenSettings(const QString& path)
{
    if (const std::optional<std::string> reason = SettingsFileRefused(path)) {
        qCInfo(LogFiles, "settings %s not used, nothing is remembered: %s", qUtf8Printable(path),
               reason->c_str());
        return nullptr;
    }
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

SoundSwitch::SoundSwitch(SoundOutput& output, QSettings* settings)
    : output_(output), settings_(settings), on_(!settings || settings->value(SoundOnKey, true).toBool())
{
    if (!on_)
        qCInfo(LogSound, "sound is switched off in the settings; the device opens when it is switched on");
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
    // The file may have been replaced since the start, by a pipe that writing would wait on for ever:
    // it is looked at again before every write, and the value is not even set, since the settings
    // object writes what it holds again when it goes.
    if (const std::optional<std::string> reason = SettingsFileRefused(settings_->fileName())) {
        qCInfo(LogFiles, "settings %s not written, the sound switch is not remembered: %s",
               qUtf8Printable(settings_->fileName()), reason->c_str());
        return;
    }
    settings_->setValue(SoundOnKey, on_);
    settings_->sync();
    if (settings_->status() != QSettings::NoError)
        qCInfo(LogFiles, "settings %s not written: the sound switch is not remembered",
               qUtf8Printable(settings_->fileName()));
}
