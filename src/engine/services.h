// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <random>
#include <string>

// Modal message boxes as the rules see them: a text, a caption and an OK button.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
};

// What can be heard. MenuClick comes from the shell; the rest from the rules.
enum class SoundEffect {
    Launch,
    WallBounce,
    Stuck,
    Burst,
    Fall,
    PushDown,
    LostChance,
    MapWon,
    MapLost,
    MenuClick
};
constexpr int SoundEffectKinds = 10;

// Sound effects as the rules see them. Strength is the number of balls for a
// burst or a fall and 0 otherwise. Playing must never make a tick wait.
class SoundSink {
public:
    virtual ~SoundSink() = default;
    virtual void Play(SoundEffect effect, int strength) = 0;
};

// Uniform integers 0..n-1.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int Next(int n) = 0;
};

class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(unsigned seed) : engine_(seed) {}
    int Next(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

private:
    std::mt19937 engine_;
};

// Harmless stand-ins for tests, benchmarks, fuzzers and the bot: no messages, no sound.
class NullMessageSink : public MessageSink {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

class NullSoundSink : public SoundSink {
public:
    void Play(SoundEffect, int) override {}
};
