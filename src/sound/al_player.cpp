// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "sound/al_player.h"

// The extensions' functions (pausing the device) are linked directly.
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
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
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::array<ALuint, SlotCount> buffers{};  // 0: no sound for that slot
    std::vector<ALuint> sources;
    std::size_t nextSteal = 0;
    bool canPause = false;

    ~Output()
    {
        if (context) {
            if (!sources.empty()) {
                alSourceStopv(static_cast<ALsizei>(sources.size()), sources.data());
                alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
            }
            for (ALuint buffer : buffers)
                if (buffer != 0)
                    alDeleteBuffers(1, &buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device)
            alcCloseDevice(device);
    }

    void StopAll()
    {
        if (!sources.empty())
            alSourceStopv(static_cast<ALsizei>(sources.size()), sources.data());
    }

    bool IsPlaying(ALuint source) const
    {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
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
        alSourceStop(source);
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
            alGetError();
            ALuint buffer = 0;
            alGenBuffers(1, &buffer);
            if (alGetError() != AL_NO_ERROR) {
                qCInfo(LogSound, "no OpenAL buffer for %s, that sound stays silent", path.c_str());
                continue;
            }
            alBufferData(buffer, AL_FORMAT_MONO16, samples->data(),
                         static_cast<ALsizei>(samples->size() * sizeof(std::int16_t)), WavRate);
            if (alGetError() != AL_NO_ERROR) {
                qCInfo(LogSound, "OpenAL refused the samples of %s, that sound stays silent", path.c_str());
                alDeleteBuffers(1, &buffer);
                continue;
            }
            buffers[i] = buffer;
        }
    }

    void MakeSources()
    {
        for (int i = 0; i < PoolSize; ++i) {
            alGetError();
            ALuint source = 0;
            alGenSources(1, &source);
            if (alGetError() != AL_NO_ERROR)
                break;
            // Heard as they are, at the listener, whatever the listener does.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0, 0, 0);
            sources.push_back(source);
        }
    }
};

AlSoundPlayer::AlSoundPlayer(std::string folder, std::string deviceName, std::chrono::milliseconds restAfter)
    : folder_(std::move(folder)), deviceName_(std::move(deviceName)), restAfter_(restAfter)
{}

void AlSoundPlayer::Open()
{
    opened_ = true;
    auto output = std::make_unique<Output>();
    {
        const QuietStderr quiet;
        output->device = alcOpenDevice(deviceName_.empty() ? nullptr : deviceName_.c_str());
        if (output->device) {
            // Our sounds are quiet and never pile up much: the output limiter
            // (OpenAL's costliest work while nothing sounds) and the effect
            // sends are of no use. Each send costs every voice memory of its
            // own. Nor is HRTF, which headphones would switch on by
            // themselves: every sound is heard at the listener.
            const ALCint attributes[] = {
                ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, ALC_MAX_AUXILIARY_SENDS, 0, ALC_HRTF_SOFT, ALC_FALSE, 0};
            output->context = alcCreateContext(output->device, attributes);
        }
    }
    const char* device = deviceName_.empty() ? "the default device" : deviceName_.c_str();
    if (!output->device) {
        qCInfo(LogSound, "no sound: OpenAL could not open %s (ALSOFT_LOGLEVEL=3 tells why)", device);
        return;
    }
    if (!output->context || !alcMakeContextCurrent(output->context)) {
        qCInfo(LogSound, "no sound: OpenAL opened %s but gave it no context", device);
        return;
    }
    output->canPause = alcIsExtensionPresent(output->device, "ALC_SOFT_pause_device") == ALC_TRUE;
    output->MakeSources();
    if (output->sources.empty()) {
        qCInfo(LogSound, "no sound: OpenAL gave %s no sources to play on", device);
        return;
    }
    qCInfo(LogSound, "sound on %s, %zu voices, sounds from %s%s", device, output->sources.size(),
           folder_.c_str(), output->canPause ? "" : "; the device cannot pause while silent");
    output->Load(folder_);
    output_ = std::move(output);
    if (output_->canPause) {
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
        alcDevicePauseSOFT(output_->device);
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
    if (output_->canPause && !resting_) {
        alcDevicePauseSOFT(output_->device);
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
        alcDeviceResumeSOFT(output_->device);
        resting_ = false;
        qCDebug(LogSound, "sound device resumed");
    }
    restAt_ = std::chrono::steady_clock::now() + restAfter_;
    wake_.notify_one();
    const ALuint source = output_->FreeSource();
    alSourcei(source, AL_BUFFER, static_cast<ALint>(output_->buffers[slot]));
    alSourcef(source, AL_GAIN, gain);
    alSourcePlay(source);
}
