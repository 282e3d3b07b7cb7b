// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The one sound format the game writes and reads: a 44-byte RIFF WAVE header
// (PCM, one channel, 16 bits, 44100 samples a second) followed by the samples.
constexpr int WavRate = 44100;
constexpr std::size_t WavHeaderBytes = 44;
// Far more than any of our sounds needs; a bigger file is not even read.
constexpr std::size_t MaxWavBytes = 1 << 20;

using Samples = std::vector<std::int16_t>;

std::vector<std::uint8_t> EncodeWav(const Samples& samples);

// Nothing unless the bytes are exactly that format with at least one sample.
std::optional<Samples> DecodeWav(const std::vector<std::uint8_t>& bytes);

// Nothing if the file is missing, unreadable, too big or not that format; reason, when given, says which.
std::optional<Samples> ReadWav(const std::string& path, std::string* reason = nullptr);

// Writes beside the target first, so that a failed write leaves no half file.
bool WriteWav(const std::string& path, const Samples& samples);
