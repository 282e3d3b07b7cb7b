// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// How long a resting sound output takes to run again: from Play until the device's clock moves,
// that is until OpenAL has mixed the first block after waking. Beside it, the same with the
// output awake, which waits for the next block of a running mixer.
//   ORVANTA_SOUND_OUTPUT=null build/bench/sound/sound_wake_bench
//   ORVANTA_SOUND_OUTPUT=wave build/bench/sound/sound_wake_bench
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "sound/al_player.h"
#include "tools/sound/sounds.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Setting {
    std::filesystem::path folder;
    std::string output;

    Setting()
    {
        const char* chosen = std::getenv("ORVANTA_SOUND_OUTPUT");
        output = chosen ? chosen : "null";
        folder =
            std::filesystem::temp_directory_path() / ("orvanta_wake_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "sounds");
        std::ofstream ini(folder / "alsoft.ini");
        ini << "[general]\ndrivers=" << output << "\n[wave]\nfile=" << (folder / "out.wav").string() << "\n";
        ini.close();
        ::setenv("ALSOFT_CONF", (folder / "alsoft.ini").c_str(), 1);
        std::string error;
        WriteSounds((folder / "sounds").string(), &error);
    }
    ~Setting() { std::filesystem::remove_all(folder); }
};

const Setting& TheSetting()
{
    static const Setting setting;
    return setting;
}

ALCint64SOFT DeviceClock()
{
    ALCint64SOFT clock = 0;
    alcGetInteger64vSOFT(alcGetContextsDevice(alcGetCurrentContext()), ALC_DEVICE_CLOCK_SOFT, 1, &clock);
    return clock;
}

template <typename Ready>
bool WaitFor(Ready ready)
{
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (!ready()) {
        if (Clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Plays the short click and times the way to the next mixed block; playCall sums the time
// Play itself takes (waking the output included).
void TimeOnePlay(benchmark::State& state, AlSoundPlayer& player, double& playCall)
{
    const ALCint64SOFT before = DeviceClock();
    const auto start = Clock::now();
    player.Play(SoundEffect::MenuClick, 0);
    playCall += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    while (DeviceClock() == before) {
        if (Clock::now() - start > std::chrono::seconds(5)) {
            state.SkipWithError("the output never ran");
            return;
        }
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
}

void Describe(benchmark::State& state, double playCall)
{
    state.counters["play_call_us"] = benchmark::Counter(playCall, benchmark::Counter::kAvgIterations);
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    ALCint refresh = 0;
    alcGetIntegerv(device, ALC_REFRESH, 1, &refresh);
    if (refresh > 0)
        state.counters["period_ms"] = 1000.0 / refresh;
    state.SetLabel(TheSetting().output);
}

void WakeFromRest(benchmark::State& state)
{
    AlSoundPlayer player((TheSetting().folder / "sounds").string(), {}, std::chrono::milliseconds(1));
    player.SetOn(true);
    if (!player.HasOutput()) {
        state.SkipWithError("no such output");
        return;
    }
    double playCall = 0;
    for (auto _ : state) {
        if (!WaitFor([&] { return player.Resting(); })) {
            state.SkipWithError("the output never rested");
            return;
        }
        TimeOnePlay(state, player, playCall);
    }
    Describe(state, playCall);
}
BENCHMARK(WakeFromRest)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

void PlayWhileAwake(benchmark::State& state)
{
    AlSoundPlayer player((TheSetting().folder / "sounds").string(), {}, std::chrono::minutes(10));
    player.SetOn(true);
    if (!player.HasOutput()) {
        state.SkipWithError("no such output");
        return;
    }
    double playCall = 0;
    for (auto _ : state) {
        // Waits a little, so that the play falls at any moment of the mixer's period.
        std::this_thread::sleep_for(std::chrono::milliseconds(7 + state.iterations() % 13));
        TimeOnePlay(state, player, playCall);
    }
    Describe(state, playCall);
}
BENCHMARK(PlayWhileAwake)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
