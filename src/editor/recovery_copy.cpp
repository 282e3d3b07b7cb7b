// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "editor/recovery_copy.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/map_file.h"
#include "files/latest_writer.h"
#include "files/little_endian.h"
#include "files/regular_file.h"
#include "files/safe_write.h"

namespace {

constexpr std::uint8_t Magic[4] = {'O', 'R', 'V', 'R'};
constexpr std::uint32_t Version = 1;
constexpr std::size_t TrailerStart = MapFileSize;
constexpr std::size_t NameStart = TrailerStart + 12;
constexpr std::size_t SmallestCopy = NameStart + 4;
constexpr std::size_t LargestCopy = SmallestCopy + RecoveryNameLimit;

const std::array<std::uint32_t, 256>& CrcTable()
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size)
{
    const auto& table = CrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void RemoveQuietly(const std::filesystem::path& path)
{
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace

std::vector<std::uint8_t> EncodeRecoveryCopy(const BallGrid& field, const std::string& mapFileName)
{
    // A name too long for any file system is cut; the map is what matters.
    const std::size_t nameSize = std::min(mapFileName.size(), RecoveryNameLimit);
    std::vector<std::uint8_t> data = EncodeMap(field);
    data.resize(SmallestCopy + nameSize);
    std::uint8_t* out = data.data() + TrailerStart;
    std::memcpy(out, Magic, sizeof Magic);
    le::PutU32(out + 4, Version);
    le::PutU32(out + 8, static_cast<std::uint32_t>(nameSize));
    std::memcpy(data.data() + NameStart, mapFileName.data(), nameSize);
    le::PutU32(data.data() + NameStart + nameSize, Crc32(data.data(), NameStart + nameSize));
    return data;
}

std::optional<RecoveredMap> DecodeRecoveryCopy(const std::vector<std::uint8_t>& data)
{
    if (data.size() < SmallestCopy || data.size() > LargestCopy)
        return std::nullopt;
    const std::uint8_t* trailer = data.data() + TrailerStart;
    if (std::memcmp(trailer, Magic, sizeof Magic) != 0 || le::GetU32(trailer + 4) != Version)
        return std::nullopt;
    const std::uint32_t nameSize = le::GetU32(trailer + 8);
    if (nameSize != data.size() - SmallestCopy)
        return std::nullopt;
    if (le::GetU32(data.data() + NameStart + nameSize) != Crc32(data.data(), NameStart + nameSize))
        return std::nullopt;
    RecoveredMap map;
    if (DecodeMap(data, map.field) != MapDecodeError::None)
        return std::nullopt;
    map.mapFileName.assign(reinterpret_cast<const char*>(data.data() + NameStart), nameSize);
    return map;
}

bool NeedsRecoveryCopy(const MapEditor& state) { return !state.EditorSaved && state.EditorBallCount > 0; }

void RestoreRecoveredMap(MapEditor& editor, const RecoveredMap& map)
{
    editor.EditorBallCount = 0;
    for (int col = 1; col <= FieldColumns; ++col) {
        for (int row = 1; row <= StoredRows; ++row)
            editor.EditorField[col][row] = map.field[col][row];
        for (int row = 1; row <= EditorRows; ++row) {
            tBall& cell = editor.EditorField[col][row];
            cell.Linked = false;
            editor.EditorBallCount += cell.Present ? 1 : 0;
        }
        editor.EditorField[col][StoredRows].Present = false;
    }
    editor.EditorSaved = false;
    editor.History.Clear();
    editor.Revision += 1;
}

RecoveryCopy::RecoveryCopy(std::string folder) : folder_(std::move(folder))
{
    if (folder_.empty())
        return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // Held for as long as the program runs; the system lets it go however the program ends.
    const std::string lockPath = (std::filesystem::path(folder_) / "lock").string();
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    lock_ = fd;
    writer_ = std::make_unique<LatestFileWriter>(Path());
    FindLeftCopy();
}

RecoveryCopy::~RecoveryCopy()
{
    writer_.reset();
    if (lock_ >= 0)
        ::close(lock_);
}

std::string RecoveryCopy::Path() const { return (std::filesystem::path(folder_) / CopyName).string(); }

void RecoveryCopy::FindLeftCopy()
{
    namespace fs = std::filesystem;
    // Pieces of a write that a kill cut short: the copy beside them is whole, they are not. The
    // folder is ours alone while we hold its lock, so every piece in it is one of ours.
    const std::string piece = ReplacementPrefix;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with(piece))
            RemoveQuietly(it->path());

    // The copy is always a file of its own: a link there would have its target replaced by the next write.
    if (fs::is_symlink(fs::symlink_status(Path(), ec))) {
        RemoveQuietly(Path());
        return;
    }
    RegularFile file;
    if (!file.Open(Path())) {
        if (file.Error() != ENOENT)
            RemoveQuietly(Path());  // a pipe, a folder, a file we may not read
        return;
    }
    std::vector<std::uint8_t> data;
    std::optional<RecoveredMap> map;
    if (file.ReadUpTo(data, LargestCopy + 1))
        map = DecodeRecoveryCopy(data);
    if (!map) {
        RemoveQuietly(Path());
        return;
    }
    offered_ = std::move(map);
}

void RecoveryCopy::Restore(MapEditor& editor)
{
    if (!offered_)
        return;
    RestoreRecoveredMap(editor, *offered_);
    offered_.reset();
}

void RecoveryCopy::Refuse()
{
    if (!offered_)
        return;
    offered_.reset();
    Drop();
}

void RecoveryCopy::AfterStep(const MapEditor& state, const std::string& mapFileName, bool editorActive)
{
    if (!Active() || offered_)
        return;
    const bool keep = NeedsRecoveryCopy(state);
    const bool declined = std::exchange(declined_, false);
    if (!editorActive) {
        if (declined || !keep)
            Drop();
        return;
    }
    if (!keep) {
        Drop();
        return;
    }
    std::vector<std::uint8_t> data = EncodeRecoveryCopy(state.EditorField, mapFileName);
    if (written_ && *written_ == data)
        return;
    writer_->Write(data);
    written_ = std::move(data);
    mayExist_ = true;
}

void RecoveryCopy::Drop()
{
    written_.reset();
    if (!mayExist_ || !writer_)
        return;
    writer_->Remove();
    mayExist_ = false;
}

void RecoveryCopy::End()
{
    if (!Active())
        return;
    offered_.reset();
    Drop();
    writer_->Wait();
    ended_ = true;
}

void RecoveryCopy::Wait()
{
    if (writer_)
        writer_->Wait();
}
