// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <bit>
#include <cstdint>

// The byte order of every file the game reads and writes, whatever the machine's own.
namespace le {

// Moves fixed-width values to and from bytes, lowest byte first, by shifts alone, so neither the
// machine's byte order nor the alignment of the buffer matters. Signed and floating values pass
// through the unsigned functions of their width. Lengths are not checked: the caller provides 2, 4
// or 8 bytes.
inline void PutU16(std::uint8_t* out, std::uint16_t v)
{
    out[0] = static_cast<std::uint8_t>(v);
    out[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void PutU32(std::uint8_t* out, std::uint32_t v)
{
    // 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void PutU64(std::uint8_t* out, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void PutI32(std::uint8_t* out, std::int32_t v) { PutU32(out, static_cast<std::uint32_t>(v)); }
inline void PutDouble(std::uint8_t* out, double v) { PutU64(out, std::bit_cast<std::uint64_t>(v)); }

inline std::uint16_t GetU16(const std::uint8_t* in) { return static_cast<std::uint16_t>(in[0] | in[1] << 8); }

inline std::uint32_t GetU32(const std::uint8_t* in)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return v;
}

inline std::uint64_t GetU64(const std::uint8_t* in)
{
    std::uint64_t v = 0;
    // The byte is widened before the shift, since it would otherwise be promoted only to int, too
    // narrow for shifts of 32 and more.
    for (int i = 0; i < 8; ++i)
        v |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return v;
}

inline std::int32_t GetI32(const std::uint8_t* in) { return static_cast<std::int32_t>(GetU32(in)); }
inline double GetDouble(const std::uint8_t* in) { return std::bit_cast<double>(GetU64(in)); }

}  // namespace le
