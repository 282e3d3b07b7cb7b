// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "sound/wav_file.h"

#include <array>
#include <utility>

#include "files/little_endian.h"
#include "files/regular_file.h"
#include "files/safe_write.h"
#include "files/system_reason.h"

namespace {

// Turns samples into the bytes of a WAV file and back, and moves those bytes to and from disk.
// WriteWav builds the whole file in memory before ReplaceFile sees it; ReadWav takes in a bounded
// number of bytes and lets DecodeWav judge them. The fixed offsets in DecodeWav follow from the
// order in which EncodeWav appends its fields, so the two must change together.
constexpr std::uint16_t PcmFormat = 1;
constexpr std::uint16_t Channels = 1;
constexpr std::uint16_t BitsPerSample = 16;
// One channel of 16 bits makes 2 bytes a sample, hence 44100 * 2 = 88200 bytes a second below.
constexpr std::uint16_t BlockAlign = Channels * BitsPerSample / 8;
constexpr std::uint32_t ByteRate = WavRate * BlockAlign;
constexpr std::uint32_t FmtChunkBytes = 16;

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.resize(out.size() + 2);
    le::PutU16(out.data() + out.size() - 2, v);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.resize(out.size() + 4);
    le::PutU32(out.data() + out.size() - 4, v);
}

// The array type admits only literals of four letters; their closing null is not written.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

// Unchecked, like Get32 and TagAt: the caller must know that the bytes at this offset exist.
std::uint16_t Get16(const std::vector<std::uint8_t>& in, std::size_t at)
{
    return le::GetU16(in.data() + at);
}

std::uint32_t Get32(const std::vector<std::uint8_t>& in, std::size_t at)
{
    return le::GetU32(in.data() + at);
}

bool TagAt(const std::vector<std::uint8_t>& in, std::size_t at, const char (&tag)[5])
{
    for (std::size_t i = 0; i < 4; ++i)
        if (in[at + i] != static_cast<std::uint8_t>(tag[i]))
            return false;
    return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const Samples& samples)
{
    // The size fields are 32 bits wide, so the byte count has to fit them. No samples give a bare
    // 44-byte header, which DecodeWav turns down.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * BlockAlign);
    std::vector<std::uint8_t> out;
    out.reserve(WavHeaderBytes + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 3 samples give 36 + 6 = 42.
    Put32(out, static_cast<std::uint32_t>(WavHeaderBytes - 8) + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, FmtChunkBytes);
    Put16(out, PcmFormat);
    Put16(out, Channels);
    Put32(out, WavRate);
    Put32(out, ByteRate);
    Put16(out, BlockAlign);
    Put16(out, BitsPerSample);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : samples)
        Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

std::optional<Samples> DecodeWav(const std::vector<std::uint8_t>& bytes)
{
    // Must come first: past it, every header offset below can be read, and there is at least one
    // byte of data.
    if (bytes.size() <= WavHeaderBytes || bytes.size() > MaxWavBytes)
        return std::nullopt;
    const std::size_t dataBytes = bytes.size() - WavHeaderBytes;
    // The sizes must agree with the real length: 100 samples make 244 bytes, with 236 at offset 4
    // and 200 at offset 40. An extra chunk before the data or bytes after it are therefore
    // refused, as is half a sample.
    if (!TagAt(bytes, 0, "RIFF") || Get32(bytes, 4) != bytes.size() - 8 || !TagAt(bytes, 8, "WAVE") ||
        !TagAt(bytes, 12, "fmt ") || Get32(bytes, 16) != FmtChunkBytes || Get16(bytes, 20) != PcmFormat ||
        Get16(bytes, 22) != Channels || Get32(bytes, 24) != WavRate || Get32(bytes, 28) != ByteRate ||
        Get16(bytes, 32) != BlockAlign || Get16(bytes, 34) != BitsPerSample || !TagAt(bytes, 36, "data") ||
        Get32(bytes, 40) != dataBytes || dataBytes % BlockAlign != 0)
        return std::nullopt;
    Samples samples(dataBytes / BlockAlign);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(Get16(bytes, WavHeaderBytes + 2 * i));
    return samples;
}

std::optional<Samples> ReadWav(const std::string& path, std::string* reason)
{
    auto fail = [reason](std::string why) {
        if (reason)
            *reason = std::move(why);
        return std::nullopt;
    };
    // Opened so that a named pipe in the sound folder can never hold the program.
    RegularFile file(path);
    if (!file.IsOpen())
        return fail(SystemReason(file.Error()));
    if (file.Size() > MaxWavBytes)
        return fail("larger than " + std::to_string(MaxWavBytes) + " bytes");
    std::vector<std::uint8_t> bytes;
    // One byte over the limit is asked for, so that a file that grew after Size was taken shows up
    // in the next check instead of being cut short.
    if (!file.ReadUpTo(bytes, MaxWavBytes + 1))
        return fail(SystemReason(file.Error()));
    if (bytes.size() > MaxWavBytes)
        return fail("larger than " + std::to_string(MaxWavBytes) + " bytes");
    std::optional<Samples> samples = DecodeWav(bytes);
    if (!samples)
        return fail("not a mono 16-bit PCM WAVE at 44100 Hz with at least one sample");
    return samples;
}

bool WriteWav(const std::string& path, const Samples& samples)
{
    const std::vector<std::uint8_t> bytes = EncodeWav(samples);
    return static_cast<bool>(ReplaceFile(path, bytes.data(), bytes.size()));
}
