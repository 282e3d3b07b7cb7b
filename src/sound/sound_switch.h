// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QString>

#include "sound/sound_output.h"

class QSettings;

// Larger than any settings file this game writes by far; a larger one is not ours to read.
constexpr std::uint64_t MaxSettingsSize = 64 * 1024;

// Where the player's settings are kept: orvanta/orvanta.conf in the configuration folder.
QString SettingsFilePath();
// The settings kept in path, or nothing when that is not a file to read and rewrite: a named pipe
// or a device (reading one may wait for ever), a folder, or a file larger than MaxSettingsSize.
// Such a file is left alone. A missing file is fine; it is made at the first change.
std::unique_ptr<QSettings> OpenSettings(const QString& path);
// Why the file at path is not one to read and rewrite now, as above; nothing when it is. Every write
// of the settings asks again, as the file may have changed since the start.
std::optional<std::string> SettingsFileRefused(const QString& path);

// Sound on or off, as the player last chose with the M key; the choice is kept
// in settings at once, so the next run starts with it. Effects reach the
// output only while the sound is on.
class SoundSwitch : public SoundSink {
public:
    // Sets the output on or off as remembered.
    SoundSwitch(SoundOutput& output, QSettings& settings) : SoundSwitch(output, &settings) {}
    // Without settings the sound starts on and the choice lasts for this run only.
    SoundSwitch(SoundOutput& output, QSettings* settings);

    void Play(SoundEffect effect, int strength) override;
    bool On() const { return on_; }
    void Toggle();

private:
    SoundOutput& output_;
    QSettings* settings_;
    bool on_ = true;
};
