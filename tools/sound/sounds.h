// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <string>

#include "engine/services.h"
#include "sound/wav_file.h"

// The game's sound effects, made from sine tones and filtered noise: the same
// samples on every run. Level is the burst's brightness step (0 otherwise).
Samples MakeSound(SoundEffect effect, int level);

// Writes every sound of SoundFiles into folder, which must exist.
bool WriteSounds(const std::string& folder, std::string* error);
