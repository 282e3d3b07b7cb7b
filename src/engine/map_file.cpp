// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "engine/map_file.h"

#include <algorithm>
#include <filesystem>

#include "engine/services.h"
#include "files/little_endian.h"
#include "files/player_text.h"
#include "files/regular_file.h"
#include "files/system_reason.h"
#include "files/safe_write.h"

namespace {

// Turns the grid into the fixed map image and back, and carries that image to and from disk.
// Reading passes the file's bytes to DecodeMap, which alone decides whether they form a usable
// map; writing encodes the whole grid before ReplaceFile is called. Both report a failure through
// the caller's MessageSink and return false.
std::string ReadCaption() { return PlayerText("MapFile", " Ошибка"); }
std::string WriteCaption() { return PlayerText("MapFile", "Ошибка"); }

}  // namespace

void EncodeBall(const tBall& ball, std::uint8_t* out)
{
    // Fields are placed one by one because tBall keeps its padding last, while the record has it
    // at 33 and 41. The caller provides 48 writable bytes.
    le::PutDouble(out + 0, ball.X);
    le::PutDouble(out + 8, ball.Y);
    le::PutDouble(out + 16, ball.DX);
    le::PutDouble(out + 24, ball.DY);
    out[32] = ball.Present ? 1 : 0;
    std::copy(ball.PresentPadding.begin(), ball.PresentPadding.end(), out + 33);
    le::PutI32(out + 36, ball.Color);
    out[40] = ball.Linked ? 1 : 0;
    std::copy(ball.LinkedPadding.begin(), ball.LinkedPadding.end(), out + 41);
    le::PutU32(out + 44, ball.Next);
}

tBall DecodeBall(const std::uint8_t* in)
{
    tBall ball;
    ball.X = le::GetDouble(in + 0);
    ball.Y = le::GetDouble(in + 8);
    ball.DX = le::GetDouble(in + 16);
    ball.DY = le::GetDouble(in + 24);
    // Any non-zero byte counts as a ball but is saved again as 1; only the padding keeps its exact
    // bytes.
    ball.Present = in[32] != 0;
    std::copy(in + 33, in + 36, ball.PresentPadding.begin());
    ball.Color = le::GetI32(in + 36);
    ball.Linked = in[40] != 0;
    std::copy(in + 41, in + 44, ball.LinkedPadding.begin());
    ball.Next = le::GetU32(in + 44);
    return ball;
}

std::vector<std::uint8_t> EncodeMap(const BallGrid& grid)
{
    std::vector<std::uint8_t> data(MapFileSize);
    std::uint8_t* out = data.data();
    // The order of the loops is the file format: column 2, row 1 is record 15, at byte 720. Row 16
    // is not stored.
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= StoredRows; ++row, out += MapRecordSize)
            EncodeBall(grid[column][row], out);
    return data;
}

MapDecodeError DecodeMap(const std::vector<std::uint8_t>& data, BallGrid& grid)
{
    // The loops below read through a bare pointer, so this is their only bounds check. Longer data
    // is accepted and its tail ignored.
    if (data.size() < static_cast<std::size_t>(MapFileSize))
        return MapDecodeError::TooShort;

    // Starting from grid keeps row 16 and the unused index 0 as they were, and working on a copy
    // lets a bad record halfway through return with grid untouched.
    BallGrid decoded = grid;
    const std::uint8_t* in = data.data();
    for (int column = 1; column <= FieldColumns; ++column) {
        for (int row = 1; row <= StoredRows; ++row, in += MapRecordSize) {
            const tBall ball = DecodeBall(in);
            // An empty cell may hold any colour number, and it is kept; only a present ball must
            // have 0..5.
            if (ball.Present && !IsBallColor(ball.Color))
                return MapDecodeError::BadColor;
            decoded[column][row] = ball;
        }
    }
    grid = decoded;
    return MapDecodeError::None;
}

bool ReadMap(BallGrid& grid, const std::string& fileName, MessageSink& messages)
{
    RegularFile file;
    if (!file.Open(fileName)) {
        messages.ShowMessage(PlayerText("MapFile", "Ошибка при открытие файла."), ReadCaption());
        return false;
    }

    // In a tournament of many maps the message has to say which one.
    const std::string name = "«" + std::filesystem::path(fileName).filename().string() + "»";
    // Only the first 150 records are ever read.
    std::vector<std::uint8_t> data;
    if (!file.ReadUpTo(data, MapFileSize)) {
        messages.ShowMessage(
            FillIn(PlayerText("MapFile", "Файл карты %1 не читается: %2. Карта не загружена."),
                   {name, SystemReason(file.Error())}),
            ReadCaption());
        return false;
    }

    switch (DecodeMap(data, grid)) {
    case MapDecodeError::None:
        return true;
    case MapDecodeError::TooShort:
        messages.ShowMessage(
            FillIn(PlayerText("MapFile",
                              "Файл карты %1 повреждён: в нём меньше 150 записей. Карта не загружена."),
                   {name}),
            ReadCaption());
        return false;
    case MapDecodeError::BadColor:
        messages.ShowMessage(
            FillIn(PlayerText("MapFile",
                              "Файл карты %1 повреждён: у шарика неизвестный цвет. Карта не загружена."),
                   {name}),
            ReadCaption());
        return false;
    }
    // Reached only if the result is none of the three named values, as the switch has no default.
    return false;
}

bool WriteMap(const BallGrid& grid, const std::string& fileName, MessageSink& messages)
{
    const std::vector<std::uint8_t> data = EncodeMap(grid);
    // The outcome tests true on success; its reason is used only for the message.
    const ReplaceOutcome outcome = ReplaceFile(fileName, data.data(), data.size());
    if (outcome)
        return true;
    // The second line says which file and why, so that the map maker can choose another place.
    messages.ShowMessage(
        FillIn(PlayerText("MapFile", "Ошибка при записи файла.\n«%1»: %2."), {fileName, outcome.reason}),
        WriteCaption());
    return false;
}
