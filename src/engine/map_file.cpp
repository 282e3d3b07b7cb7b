#include "engine/map_file.h"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/services.h"

namespace {

void PutU32(std::uint8_t* out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void PutU64(std::uint8_t* out, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t GetU32(const std::uint8_t* in)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return v;
}

std::uint64_t GetU64(const std::uint8_t* in)
{
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return v;
}

const char* const ReadCaption = " Ошибка";
const char* const WriteCaption = "Ошибка";

} // namespace

void EncodeBall(const tBall& ball, std::uint8_t* out)
{
    PutU64(out + 0, std::bit_cast<std::uint64_t>(ball.X));
    PutU64(out + 8, std::bit_cast<std::uint64_t>(ball.Y));
    PutU64(out + 16, std::bit_cast<std::uint64_t>(ball.DX));
    PutU64(out + 24, std::bit_cast<std::uint64_t>(ball.DY));
    out[32] = ball.Present ? 1 : 0;
    out[33] = out[34] = out[35] = 0;
    PutU32(out + 36, static_cast<std::uint32_t>(ball.Color));
    out[40] = ball.Linked ? 1 : 0;
    out[41] = out[42] = out[43] = 0;
    PutU32(out + 44, ball.Next);
}

tBall DecodeBall(const std::uint8_t* in)
{
    tBall ball;
    ball.X = std::bit_cast<double>(GetU64(in + 0));
    ball.Y = std::bit_cast<double>(GetU64(in + 8));
    ball.DX = std::bit_cast<double>(GetU64(in + 16));
    ball.DY = std::bit_cast<double>(GetU64(in + 24));
    ball.Present = in[32] != 0;
    ball.Color = static_cast<std::int32_t>(GetU32(in + 36));
    ball.Linked = in[40] != 0;
    ball.Next = GetU32(in + 44);
    return ball;
}

std::vector<std::uint8_t> EncodeMap(const BallGrid& grid)
{
    std::vector<std::uint8_t> data(MapFileSize);
    std::uint8_t* out = data.data();
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= StoredRows; ++row, out += MapRecordSize)
            EncodeBall(grid[column][row], out);
    return data;
}

MapDecodeError DecodeMap(const std::vector<std::uint8_t>& data, BallGrid& grid)
{
    if (data.size() < static_cast<std::size_t>(MapFileSize))
        return MapDecodeError::TooShort;

    BallGrid decoded = grid;
    const std::uint8_t* in = data.data();
    for (int column = 1; column <= FieldColumns; ++column) {
        for (int row = 1; row <= StoredRows; ++row, in += MapRecordSize) {
            const tBall ball = DecodeBall(in);
            if (ball.Present && (ball.Color < 0 || ball.Color >= ColorKinds))
                return MapDecodeError::BadColor;
            decoded[column][row] = ball;
        }
    }
    grid = decoded;
    return MapDecodeError::None;
}

bool ReadMap(BallGrid& grid, const std::string& fileName)
{
    std::error_code ec;
    const bool isFile = std::filesystem::is_regular_file(fileName, ec);
    std::ifstream in;
    if (isFile)
        in.open(fileName, std::ios::binary);
    if (!isFile || !in) {
        Messages().ShowMessage("Ошибка при открытие файла.", ReadCaption);
        return false;
    }

    // Only the first 150 records are ever read.
    std::vector<std::uint8_t> data(MapFileSize);
    in.read(reinterpret_cast<char*>(data.data()), MapFileSize);
    data.resize(static_cast<std::size_t>(in.gcount()));

    switch (DecodeMap(data, grid)) {
    case MapDecodeError::None:
        return true;
    case MapDecodeError::TooShort:
        Messages().ShowMessage("Файл карты повреждён: в нём меньше 150 записей. Карта не загружена.",
                               ReadCaption);
        return false;
    case MapDecodeError::BadColor:
        Messages().ShowMessage("Файл карты повреждён: у шарика неизвестный цвет. Карта не загружена.",
                               ReadCaption);
        return false;
    }
    return false;
}

bool WriteMap(const BallGrid& grid, const std::string& fileName)
{
    namespace fs = std::filesystem;
    const std::vector<std::uint8_t> data = EncodeMap(grid);

    auto fail = [] {
        Messages().ShowMessage("Ошибка при записи файла.", WriteCaption);
        return false;
    };

    // A write-protected map stays protected.
    std::error_code ec;
    if (fs::exists(fileName, ec) && (!fs::is_regular_file(fileName, ec) || ::access(fileName.c_str(), W_OK) != 0))
        return fail();

    const fs::path target(fileName);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string tmpl = (folder / (target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return fail();

    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    const bool complete = written == data.size() && ::fsync(fd) == 0;
    (void)::fchmod(fd, 0644);
    if (::close(fd) != 0 || !complete || std::rename(tmpl.c_str(), fileName.c_str()) != 0) {
        std::remove(tmpl.c_str());
        return fail();
    }
    return true;
}
