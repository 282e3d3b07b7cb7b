// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "files/little_endian.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

namespace {

TEST(LittleEndianTest, LowByteComesFirstWhateverTheMachine)
{
    std::array<std::uint8_t, 8> b{};
    le::PutU32(b.data(), 0x11223344u);
    EXPECT_EQ(b[0], 0x44);
    EXPECT_EQ(b[3], 0x11);
    // Only the first two bytes are written again here, so b[0] goes from 0x44 to 0xb2 and b[1]
    // becomes 0xa1.
    le::PutU16(b.data(), 0xa1b2);
    EXPECT_EQ(b[0], 0xb2);
    EXPECT_EQ(b[1], 0xa1);
    le::PutDouble(b.data(), 1.0);  // 0x3ff0000000000000
    EXPECT_EQ(b[7], 0x3f);
    EXPECT_EQ(b[6], 0xf0);
    EXPECT_EQ(b[0], 0x00);
}

TEST(LittleEndianTest, ValuesComeBackExactlyWithTheirSigns)
{
    std::array<std::uint8_t, 8> b{};
    for (const std::int32_t v : {0, 1, -1, 999967, INT32_MIN, INT32_MAX}) {
        le::PutI32(b.data(), v);
        EXPECT_EQ(le::GetI32(b.data()), v);
    }
    for (const double v : {0.0, -0.0, 165.5, -1e300, std::nan("")}) {
        le::PutDouble(b.data(), v);
        const double back = le::GetDouble(b.data());
        // The bytes are compared because == would not do: it takes -0.0 for 0.0, and it never
        // finds a NaN equal to itself.
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0);
    }
    le::PutU64(b.data(), 0x0102030405060708ull);
    EXPECT_EQ(le::GetU64(b.data()), 0x0102030405060708ull);
    // The buffer still holds the 64-bit value, whose first two bytes are 08 and 07, so a 16-bit
    // read gives its low half-word 0x0708.
    EXPECT_EQ(le::GetU16(b.data()), 0x0708);
}

}  // namespace
