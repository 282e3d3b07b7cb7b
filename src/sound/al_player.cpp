// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "sound/al_player.h"

// OpenAL is loaded when the sound is first opened, never at start: a player who keeps the sound off
// never maps it and the audio libraries it brings. The headers give only the types and constants.
#define AL_NO_PROTOTYPES
#define ALC_NO_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/logging.h"
#include "sound/wav_file.h"

namespace {

// Enough for a burst, a fall, a bounce and the end of a map at once.
constexpr int PoolSize = 8;

constexpr int SlotCount = static_cast<int>(std::size(SoundFiles));

int Slot(SoundEffect effect, int level)
{
    for (int i = 0; i < SlotCount; ++i)
        if (SoundFiles[i].effect == effect && SoundFiles[i].level == level)
            return i;
    return -1;
}

// Every OpenAL function the player calls, with its pointer type from the headers.
#define ORVANTA_OPENAL_FUNCTIONS(X)                                                                          \
    X(alcOpenDevice, LPALCOPENDEVICE)                                                                        \
    X(alcCloseDevice, LPALCCLOSEDEVICE)                                                                      \
    X(alcCreateContext, LPALCCREATECONTEXT)                                                                  \
    X(alcDestroyContext, LPALCDESTROYCONTEXT)                                                                \
    X(alcMakeContextCurrent, LPALCMAKECONTEXTCURRENT)                                                        \
    X(alcIsExtensionPresent, LPALCISEXTENSIONPRESENT)                                                        \
    X(alcGetProcAddress, LPALCGETPROCADDRESS)                                                                \
    X(alGetError, LPALGETERROR)                                                                              \
    X(alGenBuffers, LPALGENBUFFERS)                                                                          \
    X(alDeleteBuffers, LPALDELETEBUFFERS)                                                                    \
    X(alBufferData, LPALBUFFERDATA)                                                                          \
    X(alGenSources, LPALGENSOURCES)                                                                          \
    X(alDeleteSources, LPALDELETESOURCES)                                                                    \
    X(alSourcei, LPALSOURCEI)                                                                                \
    X(alSourcef, LPALSOURCEF)                                                                                \
    X(alSource3f, LPALSOURCE3F)                                                                              \
    X(alGetSourcei, LPALGETSOURCEI)                                                                          \
    X(alSourcePlay, LPALSOURCEPLAY)                                                                          \
    X(alSourceStop, LPALSOURCESTOP)                                                                          \
    X(alSourceStopv, LPALSOURCESTOPV)

struct OpenAl {
#define ORVANTA_OPENAL_POINTER(name, type) type name = nullptr;
    ORVANTA_OPENAL_FUNCTIONS(ORVANTA_OPENAL_POINTER)
#undef ORVANTA_OPENAL_POINTER
};

struct LoadedOpenAl {
    std::optional<OpenAl> functions;
    std::string missing;  // what kept it from loading
};

// Looks for the library's functions once per library name and process. The library is never
// unloaded: OpenAL keeps threads and handlers of its own for the rest of the process.
const LoadedOpenAl& LoadOpenAl(const std::string& library)
{
    static std::mutex mutex;
    static std::map<std::string, LoadedOpenAl> loaded;
    const std::lock_guard lock(mutex);
    if (const auto found = loaded.find(library); found != loaded.end())
        return found->second;
    LoadedOpenAl& result = loaded[library];
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        result.missing = why ? why : library + " could not be loaded";
        return result;
    }
    OpenAl functions;
    std::string absent;
#define ORVANTA_OPENAL_SYMBOL(name, type)                                                                    \
    functions.name = reinterpret_cast<type>(::dlsym(handle, #name));                                         \
    if (!functions.name)                                                                                     \
        absent += absent.empty() ? #name : ", " #name;
    ORVANTA_OPENAL_FUNCTIONS(ORVANTA_OPENAL_SYMBOL)
#undef ORVANTA_OPENAL_SYMBOL
    if (!absent.empty()) {
        result.missing = library + " lacks " + absent;
        ::dlclose(handle);
        return result;
    }
    result.functions = functions;
    return result;
}

// Looking for a device on a machine without one makes the audio libraries
// write their complaints to stderr; a game without sound is no error. Anyone
// who asks OpenAL for its log (ALSOFT_LOGLEVEL) still gets everything.
class QuietStderr {
public:
    QuietStderr()
    {
        if (std::getenv("ALSOFT_LOGLEVEL"))
            return;
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null < 0)
            return;
        saved_ = ::dup(STDERR_FILENO);
        if (saved_ >= 0)
            ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
    ~QuietStderr()
    {
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

struct AlSoundPlayer::Output {
    explicit Output(const OpenAl& functions) : al(functions) {}
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    const OpenAl& al;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::array<ALuint, SlotCount> buffers{};                     // 0: no sound for that slot
    std::array<std::chrono::microseconds, SlotCount> lengths{};  // how long each slot's sound lasts
    std::vector<ALuint> sources;
    std::size_t nextSteal = 0;
    // The device's pause, an extension: null where OpenAL has none.
    LPALCDEVICEPAUSESOFT pause = nullptr;
    LPALCDEVICERESUMESOFT resume = nullptr;

    bool CanPause() const { return pause && resume; }

    ~Output()
    {
        if (context) {
            if (!sources.empty()) {
                al.alSourceStopv(static_cast<ALsizei>(sources.size()), sources.data());
                al.alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
            }
            for (ALuint buffer : buffers)
                if (buffer != 0)
                    al.alDeleteBuffers(1, &buffer);
            al.alcMakeContextCurrent(nullptr);
            al.alcDestroyContext(context);
        }
        if (device)
            al.alcCloseDevice(device);
    }

    void StopAll()
    {
        if (!sources.empty())
            al.alSourceStopv(static_cast<ALsizei>(sources.size()), sources.data());
    }

    bool IsPlaying(ALuint source) const
    {
        ALint state = AL_STOPPED;
        al.alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    // A free source, or else the one whose turn it is to be cut short.
    ALuint FreeSource()
    {
        for (ALuint source : sources)
            if (!IsPlaying(source))
                return source;
        const ALuint source = sources[nextSteal % sources.size()];
        nextSteal += 1;
        al.alSourceStop(source);
        return source;
    }

    void Load(const std::string& folder)
    {
        for (int i = 0; i < SlotCount; ++i) {
            const std::string path = folder + "/" + SoundFiles[i].name;
            std::string why;
            const std::optional<Samples> samples = ReadWav(path, &why);
            if (!samples) {
                qCInfo(LogSound, "sound file %s not loaded, that sound stays silent: %s", path.c_str(),
                       why.c_str());
                continue;
            }
            al.alGetError();
            ALuint buffer = 0;
            al.alGenBuffers(1, &buffer);
            if (al.alGetError() != AL_NO_ERROR) {
                qCInfo(LogSound, "no OpenAL buffer for %s, that sound stays silent", path.c_str());
                continue;
            }
            al.alBufferData(buffer, AL_FORMAT_MONO16, samples->data(),
                            static_cast<ALsizei>(samples->size() * sizeof(std::int16_t)), WavRate);
            if (al.alGetError() != AL_NO_ERROR) {
                qCInfo(LogSound, "OpenAL refused the samples of %s, that sound stays silent", path.c_str());
                al.alDeleteBuffers(1, &buffer);
                continue;
            }
            buffers[i] = buffer;
            lengths[i] =
                std::chrono::microseconds(static_cast<std::int64_t>(samples->size()) * 1000000 / WavRate);
        }
    }

    void MakeSources()
    {
        for (int i = 0; i < PoolSize; ++i) {
            al.alGetError();
            ALuint source = 0;
            al.alGenSources(1, &source);
            if (al.alGetError() != AL_NO_ERROR)
                break;
            // Heard as they are, at the listener, whatever the listener does.
            al.alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            al.alSource3f(source, AL_POSITION, 0, 0, 0);
            sources.push_back(source);
        }
    }
};

AlSoundPlayer::AlSoundPlayer(std::string folder, std::string deviceName, std::chrono::milliseconds restAfter,
                             std::string library)
    : folder_(std::move(folder)), deviceName_(std::move(deviceName)), library_(std::move(library)),
      restAfter_(restAfter)
{}

void AlSoundPlayer::Open()
{
    opened_ = true;
    const LoadedOpenAl& openAl = LoadOpenAl(library_);
    if (!openAl.functions) {
        qCInfo(LogSound, "no sound: OpenAL not loaded: %s", openAl.missing.c_str());
        return;
    }
    const OpenAl& al = *openAl.functions;
    auto output = std::make_unique<Output>(al);
    {
        const QuietStderr quiet;
        output->device = al.alcOpenDevice(deviceName_.empty() ? nullptr : deviceName_.c_str());
        if (output->device) {
            // Our sounds are quiet and never pile up much: the output limiter
            // (OpenAL's costliest work while nothing sounds) and the effect
            // sends are of no use. Each send costs every voice memory of its
            // own. Nor is HRTF, which headphones would switch on by
            // themselves: every sound is heard at the listener.
            const ALCint attributes[] = {
                ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, ALC_MAX_AUXILIARY_SENDS, 0, ALC_HRTF_SOFT, ALC_FALSE, 0};
            output->context = al.alcCreateContext(output->device, attributes);
        }
    }
    const char* device = deviceName_.empty() ? "the default device" : deviceName_.c_str();
    if (!output->device) {
        qCInfo(LogSound, "no sound: OpenAL could not open %s (ALSOFT_LOGLEVEL=3 tells why)", device);
        return;
    }
    if (!output->context || !al.alcMakeContextCurrent(output->context)) {
        qCInfo(LogSound, "no sound: OpenAL opened %s but gave it no context", device);
        return;
    }
    if (al.alcIsExtensionPresent(output->device, "ALC_SOFT_pause_device") == ALC_TRUE) {
        output->pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(
            al.alcGetProcAddress(output->device, "alcDevicePauseSOFT"));
        output->resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(
            al.alcGetProcAddress(output->device, "alcDeviceResumeSOFT"));
    }
    output->MakeSources();
    if (output->sources.empty()) {
        qCInfo(LogSound, "no sound: OpenAL gave %s no sources to play on", device);
        return;
    }
    qCInfo(LogSound, "sound on %s, %zu voices, sounds from %s%s", device, output->sources.size(),
           folder_.c_str(), output->CanPause() ? "" : "; the device cannot pause while silent");
    output->Load(folder_);
    output_ = std::move(output);
    if (output_->CanPause()) {
        restAt_ = std::chrono::steady_clock::now() + restAfter_;
        rester_ = std::thread([this] { RestWhenSilent(); });
    }
}

void AlSoundPlayer::RestWhenSilent()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (resting_) {
            wake_.wait(lock);
            continue;
        }
        if (std::chrono::steady_clock::now() < restAt_) {
            wake_.wait_until(lock, restAt_);
            continue;
        }
        if (std::any_of(output_->sources.begin(), output_->sources.end(),
                        [this](ALuint source) { return output_->IsPlaying(source); })) {
            restAt_ = std::chrono::steady_clock::now() + restAfter_;
            continue;
        }
        output_->pause(output_->device);
        resting_ = true;
        qCDebug(LogSound, "sound device paused after %lld ms of silence",
                static_cast<long long>(restAfter_.count()));
    }
}

void AlSoundPlayer::StopResting()
{
    if (!rester_.joinable())
        return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    rester_.join();
}

void AlSoundPlayer::SetOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    if (on && !opened_) {
        Open();
        return;
    }
    if (!output_ || on)
        return;
    // On again, the output wakes with the next effect.
    const std::lock_guard lock(mutex_);
    output_->StopAll();
    if (output_->CanPause() && !resting_) {
        output_->pause(output_->device);
        resting_ = true;
        qCDebug(LogSound, "sound device paused: sound switched off");
    }
}

AlSoundPlayer::~AlSoundPlayer() { StopResting(); }

bool AlSoundPlayer::HasOutput() const { return output_ != nullptr; }

bool AlSoundPlayer::HasSound(SoundEffect effect, int level) const
{
    const int slot = Slot(effect, level);
    return output_ && slot >= 0 && output_->buffers[slot] != 0;
}

bool AlSoundPlayer::Resting() const
{
    const std::lock_guard lock(mutex_);
    return resting_;
}

int AlSoundPlayer::Sounding() const
{
    if (!output_)
        return 0;
    return static_cast<int>(std::count_if(output_->sources.begin(), output_->sources.end(),
                                          [this](ALuint source) { return output_->IsPlaying(source); }));
}

void AlSoundPlayer::Play(SoundEffect effect, int strength)
{
    if (!output_ || !on_)
        return;
    const int slot = Slot(effect, effect == SoundEffect::Burst ? BurstLevel(strength) : 0);
    if (slot < 0 || output_->buffers[slot] == 0)
        return;
    // Many falling balls fall a little louder, up to the full level.
    float gain = 1.0f;
    if (effect == SoundEffect::Fall)
        gain = 0.7f + 0.05f * static_cast<float>(std::clamp(strength, 0, 6));
    const std::lock_guard lock(mutex_);
    if (resting_) {
        output_->resume(output_->device);
        resting_ = false;
        qCDebug(LogSound, "sound device resumed");
    }
    // The output rests restAfter after the last sound ends, not after it starts: between the shots of
    // a play it need not mix silence for long.
    restAt_ = std::max(restAt_, std::chrono::steady_clock::now() + output_->lengths[slot] + restAfter_);
    wake_.notify_one();
    const ALuint source = output_->FreeSource();
    const OpenAl& al = output_->al;
    al.alSourcei(source, AL_BUFFER, static_cast<ALint>(output_->buffers[slot]));
    al.alSourcef(source, AL_GAIN, gain);
    al.alSourcePlay(source);
}
