// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "tools/sound/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "sound/sound_files.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Rate = WavRate;

// Every sound ends with a short fade, so that it never stops with a click.
constexpr double FadeOut = 0.004;

using Track = std::vector<double>;

// Adding 0.5 before the cast rounds to the nearest sample, where the cast alone would round down.
Track Silence(double seconds) { return Track(static_cast<std::size_t>(seconds * Rate + 0.5), 0.0); }

struct Envelope {
    double attack;  // seconds to full level
    double decay;   // seconds to fall to 1/e after the attack
};

// Rises in a straight line during the attack, then decays exponentially. With {0.004, 0.05}, t =
// 0.002 gives 0.5 and t = 0.054 gives about 0.37. An attack of 0 starts at full level without
// dividing by it; decay must be above 0.
double Level(const Envelope& e, double t)
{
    const double rise = (e.attack > 0 && t < e.attack) ? t / e.attack : 1.0;
    return rise * std::exp(-std::max(0.0, t - e.attack) / e.decay);
}

// A tone that glides from f0 to f1 (evenly in pitch) over length seconds, with
// partials at whole multiples of it in the given strengths.
void AddTone(Track& out, double start, double length, double f0, double f1, double amp, Envelope env,
             std::initializer_list<double> partials)
{
    const std::size_t first = static_cast<std::size_t>(start * Rate);
    const std::size_t count = static_cast<std::size_t>(length * Rate);
    // The phase is summed sample by sample because f changes as the tone glides; sin(2 * Pi * f *
    // t) with a moving f would give the wrong pitch.
    double phase = 0;
    // A tone that runs past the end of the track is cut there; the track never grows.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        // Equal times give equal frequency ratios: 320 to 760 passes about 493 halfway, not 540.
        // Both frequencies must be above 0.
        const double f = f0 * std::pow(f1 / f0, t / length);
        double v = 0;
        int k = 1;
        for (double strength : partials) {
            // A partial at or above half the sample rate would fold back as a false lower tone, so
            // it is left out. k still advances, so {1, 0, 0.2} sounds the first and third
            // partials.
            if (f * k < Rate / 2)
                v += strength * std::sin(phase * k);
            ++k;
        }
        out[first + i] += amp * Level(env, t) * v;
        // Dropping whole turns keeps the phase small and changes no partial, since k is a whole
        // number.
        phase = std::fmod(phase + 2 * Pi * f / Rate, 2 * Pi);
    }
}

// White noise from a fixed seed through a one-pole low-pass at cutoff.
void AddNoise(Track& out, double start, double length, double cutoff, double amp, Envelope env,
              std::uint32_t seed)
{
    const std::size_t first = static_cast<std::size_t>(start * Rate);
    const std::size_t count = static_cast<std::size_t>(length * Rate);
    // The share of the gap to the new noise value that low closes per sample; a lower cutoff makes
    // it smaller and the noise duller.
    const double a = 1 - std::exp(-2 * Pi * cutoff / Rate);
    double low = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly, so the top 24 are used, mapped to -1 up
        // to just below 1.
        const double white = static_cast<double>(seed >> 8) / static_cast<double>(1u << 23) - 1.0;
        low += a * (white - low);
        out[first + i] += amp * Level(env, static_cast<double>(i) / Rate) * low;
    }
}

// Scales the track to the given peak (a fraction of full scale) and fades its end.
Samples Finish(Track track, double peak)
{
    // Layers are summed without a limit, so the level is set here from the loudest sample,
    // measured before the fade.
    double highest = 0;
    for (double v : track)
        highest = std::max(highest, std::fabs(v));
    const std::size_t fade = std::min(track.size(), static_cast<std::size_t>(FadeOut * Rate));
    // Runs backwards from the end: i = 0 is the last sample and becomes exactly 0.
    for (std::size_t i = 0; i < fade; ++i)
        track[track.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    Samples samples(track.size());
    // A silent track gets scale 0 instead of a division by zero. A peak of 0.28 puts the loudest
    // sample near 9175.
    const double scale = highest > 0 ? peak * 32767 / highest : 0;
    for (std::size_t i = 0; i < track.size(); ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(track[i] * scale, -32767.0, 32767.0)));
    return samples;
}

double Semitones(double f, int steps) { return f * std::pow(2.0, steps / 12.0); }

Samples Launch()
{
    Track t = Silence(0.16);
    AddTone(t, 0, 0.16, 320, 760, 1.0, {0.004, 0.05}, {1, 0.3});
    AddNoise(t, 0, 0.08, 2500, 0.35, {0.002, 0.025}, 11);
    return Finish(t, 0.28);
}

Samples WallBounce()
{
    Track t = Silence(0.08);
    AddTone(t, 0, 0.08, 1400, 1300, 1.0, {0.001, 0.014}, {1, 0, 0.2});
    AddNoise(t, 0, 0.03, 4000, 0.25, {0.0005, 0.006}, 23);
    return Finish(t, 0.18);
}

Samples Stuck()
{
    Track t = Silence(0.12);
    AddTone(t, 0, 0.12, 210, 150, 1.0, {0.002, 0.035}, {1, 0.4});
    AddNoise(t, 0, 0.05, 900, 0.5, {0.001, 0.01}, 37);
    return Finish(t, 0.25);
}

// Bigger groups: a higher pop with more overtones and a brighter crackle.
Samples Burst(int level)
{
    Track t = Silence(0.3);
    // Two half steps per level: about 587, 659 and 740 Hz for levels 0, 1 and 2.
    const double f = Semitones(587.33, 2 * level);
    // The cases differ only in their partials; a braced list has a fixed length, so each count
    // needs its own call.
    switch (level) {
    case 0:
        AddTone(t, 0, 0.3, f, f * 0.97, 1.0, {0.002, 0.09}, {1, 0.35});
        break;
    case 1:
        AddTone(t, 0, 0.3, f, f * 0.97, 1.0, {0.002, 0.09}, {1, 0.45, 0.3});
        break;
    default:
        AddTone(t, 0, 0.3, f, f * 0.97, 1.0, {0.002, 0.09}, {1, 0.5, 0.4, 0.3, 0.2});
        break;
    }
    // Enters 0.04 s late, a fifth higher, and ends with the track. At level 0 its second partial
    // has strength 0.
    AddTone(t, 0.04, 0.26, f * 1.5, f * 1.5, 0.5, {0.002, 0.07}, {1, 0.2 * level});
    AddNoise(t, 0, 0.12, 1500 + 1500 * level, 0.5, {0.001, 0.03}, 41 + level);
    return Finish(t, 0.3);
}

Samples Fall()
{
    Track t = Silence(0.42);
    AddTone(t, 0, 0.42, 900, 260, 1.0, {0.01, 0.2}, {1, 0.25});
    return Finish(t, 0.24);
}

Samples PushDown()
{
    Track t = Silence(0.35);
    AddTone(t, 0, 0.35, 110, 80, 1.0, {0.005, 0.11}, {1, 0.5, 0.25});
    AddNoise(t, 0, 0.2, 400, 0.6, {0.002, 0.06}, 53);
    // A second, weaker thud that starts at 0.12 s and ends with the track.
    AddTone(t, 0.12, 0.23, 95, 75, 0.5, {0.005, 0.08}, {1, 0.5});
    return Finish(t, 0.3);
}

Samples LostChance()
{
    Track t = Silence(0.45);
    AddTone(t, 0, 0.2, 440, 440, 1.0, {0.005, 0.15}, {1, 0, 0.25});
    // Starts 0.02 s before the first tone ends, so the two overlap.
    AddTone(t, 0.18, 0.27, 330, 320, 1.0, {0.005, 0.16}, {1, 0, 0.25});
    return Finish(t, 0.28);
}

// A rising chord, the last note left to ring.
Samples MapWon()
{
    Track t = Silence(1.2);
    const double notes[] = {523.25, 659.25, 783.99};
    // Notes start at 0, 0.13 and 0.26 s and last 0.5 s each, so they ring together under the final
    // one.
    for (int i = 0; i < 3; ++i)
        AddTone(t, 0.13 * i, 0.5, notes[i], notes[i], 0.8, {0.004, 0.2}, {1, 0.3, 0.1});
    AddTone(t, 0.39, 0.81, 1046.5, 1046.5, 1.0, {0.004, 0.3}, {1, 0.3, 0.1});
    return Finish(t, 0.3);
}

// Falling half steps, the last one sinking further.
Samples MapLost()
{
    Track t = Silence(1.4);
    const double notes[] = {392.0, 369.99, 349.23};
    for (int i = 0; i < 3; ++i)
        AddTone(t, 0.25 * i, 0.3, notes[i], notes[i], 1.0, {0.006, 0.18}, {1, 0, 0.3});
    AddTone(t, 0.75, 0.65, 329.63, 311.13, 1.0, {0.006, 0.35}, {1, 0, 0.3});
    return Finish(t, 0.28);
}

Samples MenuClick()
{
    Track t = Silence(0.035);
    AddTone(t, 0, 0.035, 1800, 1800, 1.0, {0.0005, 0.005}, {1});
    AddNoise(t, 0, 0.01, 6000, 0.3, {0.0002, 0.003}, 67);
    return Finish(t, 0.15);
}

}  // namespace

Samples MakeSound(SoundEffect effect, int level)
{
    switch (effect) {
    case SoundEffect::Launch:
        return Launch();
    case SoundEffect::WallBounce:
        return WallBounce();
    case SoundEffect::Stuck:
        return Stuck();
    case SoundEffect::Burst:
        // The level matters for this effect alone; clamping keeps it within the burst steps.
        return Burst(std::clamp(level, 0, BurstLevels - 1));
    case SoundEffect::Fall:
        return Fall();
    case SoundEffect::PushDown:
        return PushDown();
    case SoundEffect::LostChance:
        return LostChance();
    case SoundEffect::MapWon:
        return MapWon();
    case SoundEffect::MapLost:
        return MapLost();
    case SoundEffect::MenuClick:
        return MenuClick();
    }
    // Reached only by a value without a case above, which yields no samples; a new effect needs
    // its own case.
    return {};
}

bool WriteSounds(const std::string& folder, std::string* error)
{
    for (const SoundFile& file : SoundFiles) {
        const std::string path = folder + "/" + file.name;
        // Stops at the first file that fails, leaving earlier ones in place. error may be null and
        // is set only on failure.
        if (!WriteWav(path, MakeSound(file.effect, file.level))) {
            if (error)
                *error = "cannot write " + path;
            return false;
        }
    }
    return true;
}
