// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/regular_file.h"

namespace {

std::vector<std::uint8_t> Bytes(std::size_t n, std::uint8_t seed)
{
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    return bytes;
}

void Append(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct ReadCase {
    const char* name;
    std::size_t atOpen;  // bytes in the file when it is opened
    std::size_t grown;   // bytes added after the open, before the read (0: none)
    std::size_t shrunk;  // size cut to after the open (atOpen: not cut)
    std::size_t limit;
};

class ReadUpToTest : public ::testing::TestWithParam<ReadCase> {
protected:
    void SetUp() override
    {
        path_ = (std::filesystem::path(::testing::TempDir()) / ("read_up_to_" + std::string(GetParam().name)))
                    .string();
        std::remove(path_.c_str());
    }
    void TearDown() override { std::remove(path_.c_str()); }
    std::string path_;
};

}  // namespace

// The whole file up to the limit, whatever happened to it between the open and the read: the size
// seen at the open is only a hint.
TEST_P(ReadUpToTest, ReadsWhatTheFileHoldsUpToTheLimit)
{
    const ReadCase& c = GetParam();
    std::vector<std::uint8_t> content = Bytes(c.atOpen, 3);
    Append(path_, content);
    RegularFile file(path_);
    ASSERT_TRUE(file.IsOpen());
    if (c.grown > 0) {
        const std::vector<std::uint8_t> more = Bytes(c.grown, 11);
        Append(path_, more);
        content.insert(content.end(), more.begin(), more.end());
    }
    if (c.shrunk < c.atOpen) {
        std::filesystem::resize_file(path_, c.shrunk);
        content.resize(c.shrunk);
    }
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(file.ReadUpTo(read, c.limit));
    content.resize(std::min(content.size(), c.limit));
    EXPECT_EQ(read, content);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadUpToTest,
    ::testing::Values(ReadCase{"Empty", 0, 0, 0, 4096}, ReadCase{"Small", 1202, 0, 1202, 1 << 20},
                      ReadCase{"ExactlyTheLimit", 1202, 0, 1202, 1202},
                      ReadCase{"OverTheLimit", 5000, 0, 5000, 1203},
                      ReadCase{"GrewByMoreThanAChunk", 1202, (3 << 20) + 5, 1202, 8 << 20},
                      ReadCase{"GrewPastTheLimit", 1202, 3 << 20, 1202, (2 << 20) + 1},
                      ReadCase{"ShrankAfterTheOpen", 4000, 0, 100, 1 << 20}),
    [](const auto& test) { return std::string(test.param.name); });
