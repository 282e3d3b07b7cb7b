// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ball.h"

class MessageSink;

// Map files (".tsl"): 150 records of 48 bytes, no header, column-major,
// rows 1..15 of each of the 10 columns. Record layout, little-endian:
//   0 X, 8 Y, 16 DX, 24 DY (doubles), 32 Present (byte, non-zero = ball),
//   33 padding, 36 Color (int32), 40 Linked (byte), 41 padding, 44 Next (uint32).
constexpr int MapRecordSize = 48;
constexpr int MapRecordCount = FieldColumns * StoredRows;
constexpr int MapFileSize = MapRecordSize * MapRecordCount;

void EncodeBall(const tBall& ball, std::uint8_t* out);
tBall DecodeBall(const std::uint8_t* in);

std::vector<std::uint8_t> EncodeMap(const BallGrid& grid);

enum class MapDecodeError { None, TooShort, BadColor };
// Decodes the first 150 records of data into rows 1..15 of grid. On any error
// grid is left exactly as it was.
MapDecodeError DecodeMap(const std::vector<std::uint8_t>& data, BallGrid& grid);

// Reads a map file into rows 1..15 of grid. A file that cannot be opened, is
// too short or holds a ball of an unknown colour is reported in a message box
// and leaves grid untouched; the result says whether grid was filled.
bool ReadMap(BallGrid& grid, const std::string& fileName, MessageSink& messages);

// Writes rows 1..15 of grid. The old file is replaced only once the new one is
// complete; on failure a message box says so and the old file stays.
bool WriteMap(const BallGrid& grid, const std::string& fileName, MessageSink& messages);
