// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// Looks for one of our sounds in a recording of the game's output.
//   find_sound --probe                        opens the output OpenAL is set up for; 77 when it cannot
//   find_sound <recording.wav> <sound.wav>   prints where the sound was found, and how often
// The recording is what OpenAL's wave output wrote: 16-bit PCM at our rate, any number of channels.
#include <AL/al.h>
#include <AL/alc.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sound/wav_file.h"

namespace {

// A place whose shape matches the sound this closely holds it.
constexpr double Match = 0.9;
// Anything quieter than this is silence.
constexpr double SilenceRms = 30;

int Probe()
{
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return 77;
    ALCcontext* context = alcCreateContext(device, nullptr);
    const bool ok = context != nullptr;
    if (context)
        alcDestroyContext(context);
    alcCloseDevice(device);
    return ok ? 0 : 77;
}

std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t Get16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// The recording mixed down to one channel; empty when it is not what we expect.
std::vector<double> ReadRecording(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0)
        return {};
    // OpenAL's wave writer puts the lengths into its header whenever the output is paused, and
    // then goes on writing right behind them: once the game's output has rested, the samples start
    // at byte 8, in the format the check asks for (16-bit stereo).
    if (std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        std::vector<double> mono;
        for (std::size_t p = 8; p + 4 <= b.size(); p += 4)
            mono.push_back(
                (static_cast<std::int16_t>(Get16(b, p)) + static_cast<std::int16_t>(Get16(b, p + 2))) / 2.0);
        return mono;
    }
    int channels = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = Get32(b, at + 4);
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && at + 24 <= b.size()) {
            channels = Get16(b, at + 10);
            if (Get32(b, at + 12) != static_cast<std::uint32_t>(WavRate) || Get16(b, at + 22) != 16) {
                std::fprintf(stderr, "the recording is not 16-bit at %d Hz\n", WavRate);
                return {};
            }
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            if (channels <= 0)
                return {};
            // A recording cut short has no final size: everything after the header counts.
            std::size_t end = b.size();
            if (size != 0 && at + 8 + size <= b.size())
                end = at + 8 + size;
            std::vector<double> mono;
            const std::size_t frame = 2 * static_cast<std::size_t>(channels);
            for (std::size_t p = at + 8; p + frame <= end; p += frame) {
                double sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += static_cast<std::int16_t>(Get16(b, p + 2 * c));
                mono.push_back(sum / channels);
            }
            return mono;
        }
        at += 8 + size + (size & 1);
    }
    return {};
}

// How closely the recording from offset on has the shape of the sound (1: exactly, up to loudness).
double Likeness(const std::vector<double>& rec, const std::vector<double>& sound, std::size_t offset,
                int step)
{
    double cross = 0, recEnergy = 0, soundEnergy = 0;
    for (std::size_t i = 0; i < sound.size(); i += step) {
        const double r = rec[offset + i];
        cross += r * sound[i];
        recEnergy += r * r;
        soundEnergy += sound[i] * sound[i];
    }
    if (recEnergy <= 0 || soundEnergy <= 0)
        return 0;
    return cross / std::sqrt(recEnergy * soundEnergy);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--probe") == 0)
        return Probe();
    if (argc != 3) {
        std::fprintf(stderr, "usage: find_sound --probe | find_sound <recording.wav> <sound.wav>\n");
        return 2;
    }
    const std::vector<double> rec = ReadRecording(argv[1]);
    const std::optional<Samples> samples = ReadWav(argv[2]);
    if (rec.empty() || !samples) {
        std::fprintf(stderr, "cannot read %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    const std::vector<double> sound(samples->begin(), samples->end());

    double energy = 0;
    for (double v : rec)
        energy += v * v;
    const double rms = std::sqrt(energy / static_cast<double>(rec.size()));
    std::printf("recording: %.2f s, rms %.1f\n", static_cast<double>(rec.size()) / WavRate, rms);
    if (rms < SilenceRms) {
        std::printf("the recording is silent\n");
        return 1;
    }
    if (rec.size() < sound.size())
        return 1;

    // A coarse search every fourth sample on every fourth sample, then a fine one around each hit.
    int found = 0;
    const std::size_t last = rec.size() - sound.size();
    for (std::size_t offset = 0; offset <= last; offset += 4) {
        if (Likeness(rec, sound, offset, 4) < Match * 0.8)
            continue;
        double best = 0;
        std::size_t bestAt = offset;
        for (std::size_t o = offset; o <= std::min(last, offset + 64); ++o) {
            const double l = Likeness(rec, sound, o, 1);
            if (l > best) {
                best = l;
                bestAt = o;
            }
        }
        if (best >= Match) {
            ++found;
            std::printf("found at %.3f s, likeness %.3f\n", static_cast<double>(bestAt) / WavRate, best);
            offset = bestAt + sound.size();
        }
    }
    std::printf("found %d time(s)\n", found);
    return found > 0 ? 0 : 1;
}
