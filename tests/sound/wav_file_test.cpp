// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "sound/wav_file.h"
#include "support/temp_folder.h"

namespace {

// Checks EncodeWav, DecodeWav, WriteWav and ReadWav against each other and against a fixed byte
// layout. Good samples go through memory or a temporary folder and must come back equal, while
// spoiled bytes and unreadable paths must give an empty result. These samples include both ends of
// the 16-bit range, where a slip in sign or byte order would show.
const Samples SomeSamples = {0, 1, -1, 32767, -32768, 1234, -4321};

// Overwrites four bytes in place, lowest first: 22050 is 0x5622 and becomes 22 56 00 00. The
// caller keeps at + 4 within the vector, as nothing here checks it.
void Set32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(WavFileTest, HeaderIsLittleEndianAtFixedOffsets)
{
    const std::vector<std::uint8_t> bytes = EncodeWav({0x0102, -2});
    ASSERT_EQ(bytes.size(), 48u);
    // Two samples make 4 data bytes, so the RIFF size is 48 - 8 = 40. The rate 0xac44 is 44100,
    // and at 2 bytes a sample the byte rate is 0x15888, 88200. The sample -2 is stored as fe ff.
    const std::vector<std::uint8_t> expected = {'R',  'I',  'F', 'F', 40,   0,    0, 0, 'W', 'A', 'V',  'E',
                                                'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,    0,
                                                0x44, 0xac, 0,   0,   0x88, 0x58, 1, 0, 2,   0,   16,   0,
                                                'd',  'a',  't', 'a', 4,    0,    0, 0, 2,   1,   0xfe, 0xff};
    EXPECT_EQ(bytes, expected);
}

TEST(WavFileTest, WrittenSamplesReadBackTheSame)
{
    TempFolder folder;
    ASSERT_TRUE(WriteWav(folder.File("a.wav"), SomeSamples));
    // An empty result never equals the samples, so a failed read fails here too.
    EXPECT_EQ(ReadWav(folder.File("a.wav")), SomeSamples);
    EXPECT_FALSE(std::filesystem::exists(folder.File("a.wav.part")));
}

TEST(WavFileTest, AnythingButOurFormatIsRefused)
{
    const std::vector<std::uint8_t> good = EncodeWav(SomeSamples);
    // The unspoiled bytes must decode, or the refusals below would prove nothing.
    ASSERT_TRUE(DecodeWav(good).has_value());
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"header only", [](auto& b) { b.resize(WavHeaderBytes); }},
        {"cut in the header", [](auto& b) { b.resize(20); }},
        {"cut in the samples", [](auto& b) { b.pop_back(); }},
        {"bytes after the samples", [](auto& b) { b.push_back(0); }},
        {"not RIFF", [](auto& b) { b[0] = 'X'; }},
        {"not WAVE", [](auto& b) { b[8] = 'X'; }},
        {"no fmt chunk", [](auto& b) { b[12] = 'X'; }},
        {"longer fmt chunk", [](auto& b) { Set32(b, 16, 18); }},
        {"compressed", [](auto& b) { b[20] = 2; }},
        {"stereo", [](auto& b) { b[22] = 2; }},
        {"another rate", [](auto& b) { Set32(b, 24, 22050); }},
        {"wrong byte rate", [](auto& b) { Set32(b, 28, 44100); }},
        {"8 bits", [](auto& b) { b[34] = 8; }},
        {"no data chunk", [](auto& b) { b[36] = 'X'; }},
        {"data size too big", [](auto& b) { Set32(b, 40, 0xfffffff0u); }},
        {"RIFF size too big", [](auto& b) { Set32(b, 4, 0xffffffffu); }},
        {"odd data size",
         [](auto& b) {
             // Both sizes are made to match the shortened file, leaving the odd count as the only
             // fault: 14 sample bytes become 13, the file 57 and the RIFF size 49.
             b.pop_back();
             Set32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
             Set32(b, 40, static_cast<std::uint32_t>(b.size() - WavHeaderBytes));
         }},
    };
    for (const Case& c : cases) {
        // Each case spoils a fresh copy, so no damage carries over to the next.
        std::vector<std::uint8_t> bytes = good;
        c.spoil(bytes);
        EXPECT_FALSE(DecodeWav(bytes).has_value()) << c.what;
    }
}

TEST(WavFileTest, MissingOrHugeFilesAreNotRead)
{
    TempFolder folder;
    EXPECT_FALSE(ReadWav(folder.File("missing.wav")).has_value());
    EXPECT_FALSE(ReadWav(folder.Path().string()).has_value());  // a folder
    // One byte over the limit.
    folder.Write("huge.wav", std::vector<std::uint8_t>(MaxWavBytes + 1, 0));
    EXPECT_FALSE(ReadWav(folder.File("huge.wav")).has_value());
    // A named pipe in place of a sound is refused at once instead of waiting for a writer.
    ASSERT_EQ(mkfifo(folder.File("pipe.wav").c_str(), 0600), 0);
    EXPECT_FALSE(ReadWav(folder.File("pipe.wav")).has_value());
}

TEST(WavFileTest, WritingIntoAMissingFolderFails)
{
    TempFolder folder;
    EXPECT_FALSE(WriteWav(folder.File("no/such/folder.wav"), SomeSamples));
}

}  // namespace
