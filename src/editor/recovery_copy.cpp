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
#include <sys/stat.h>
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

// When the file at path was last written, in nanoseconds; nothing when there is none.
std::optional<std::int64_t> ModifiedAt(const std::string& path)
{
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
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

bool IsLaterRecoveryCopy(const std::vector<std::uint8_t>& data)
{
    // Every version keeps the mark and its number where the first one has them.
    if (data.size() < TrailerStart + 8)
        return false;
    const std::uint8_t* trailer = data.data() + TrailerStart;
    return std::memcmp(trailer, Magic, sizeof Magic) == 0 && le::GetU32(trailer + 4) > Version;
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
    if (folder_.empty() || !place_.Open(folder_))
        return;
    // Held for as long as the program runs; the system lets it go however the program ends.
    lock_ = place_.Lock(LockName);
    if (lock_ < 0)
        return;
    held_ = true;
    writer_ = std::make_unique<LatestFileWriter>(
        [this](const std::vector<std::uint8_t>* data) { return Store(data); });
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
    // Pieces of a write that a kill cut short: the copy beside them is whole, they are not. The
    // folder is ours alone while we hold its lock, so every piece in it is one of ours.
    place_.RemoveStartingWith(ReplacementPrefix);

    // A link there is never followed, and goes: the copy is always a file of its own.
    RegularFile file;
    if (!file.OpenAt(place_.Fd(), CopyName)) {
        if (file.Error() != ENOENT)
            (void)place_.Remove(CopyName);  // a link, a pipe, a folder, a file we may not read
        return;
    }
    std::vector<std::uint8_t> data;
    std::optional<RecoveredMap> map;
    if (file.ReadUpTo(data, LargestCopy + 1))
        map = DecodeRecoveryCopy(data);
    if (!map && IsLaterRecoveryCopy(data)) {
        // A later version's unsaved map: it waits for that version, and this run writes no copy over it.
        later_ = true;
        return;
    }
    // A map saved after its copy was written is the newer of the two: the copy would take it back.
    const std::optional<std::int64_t> saved = map ? ModifiedAt(map->mapFileName) : std::nullopt;
    if (!map || (saved && *saved > file.Modified())) {
        (void)place_.Remove(CopyName);
        return;
    }
    offered_ = std::move(map);
}

bool RecoveryCopy::Store(const std::vector<std::uint8_t>* data)
{
    if (!data)
        return place_.Remove(CopyName) == 0;
    // The folder removed during the run is made again with its lock before the copy goes into it,
    // so that no other program takes the copy for one that was left behind.
    if (lost_.load() || (!place_.StillThere() && !Reclaim()))
        return false;
    if (place_.Replace(CopyName, data->data(), data->size()) == 0)
        return true;
    // A copy that no longer follows the map must not bring an old map back after a crash.
    (void)place_.Remove(CopyName);
    return false;
}

bool RecoveryCopy::Reclaim()
{
    OwnFolder again;
    if (!again.Open(folder_))
        return false;
    const int lock = again.Lock(LockName);
    if (lock < 0) {
        lost_.store(true);
        return false;
    }
    ::close(lock_);
    lock_ = lock;
    place_ = std::move(again);
    return true;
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

void RecoveryCopy::NoteOutcome()
{
    if (!writer_)
        return;
    switch (writer_->LastOutcome()) {
    case LatestFileWriter::Outcome::RemoveFailed:
        mayExist_ = true;  // asked again at the next removal
        break;
    case LatestFileWriter::Outcome::WriteFailed:
        written_.reset();  // the next step writes even the same map again
        mayExist_ = true;
        writeFailed_ = true;
        break;
    default:
        writeFailed_ = false;
        break;
    }
}

void RecoveryCopy::AfterStep(const MapEditor& state, const std::string& mapFileName, bool editorActive)
{
    if (folder_.empty() || ended_ || offered_)
        return;
    NoteOutcome();
    const bool keep = NeedsRecoveryCopy(state);
    if (editorActive && keep && (!Active() || writeFailed_) && !std::exchange(warned_, true))
        warning_ = true;
    if (!Active())
        return;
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
    ended_ = true;
    // A copy not answered yet waits for the next run.
    if (offered_) {
        writer_->Wait();
        return;
    }
    Drop();
    writer_->Wait();
    if (writer_->LastOutcome() == LatestFileWriter::Outcome::RemoveFailed) {
        writer_->Remove();
        writer_->Wait();
    }
}

void RecoveryCopy::Wait()
{
    if (writer_)
        writer_->Wait();
}
