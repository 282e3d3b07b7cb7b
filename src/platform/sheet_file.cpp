// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "platform/sheet_file.h"

#include <QFile>

#include <algorithm>

#include <sys/stat.h>
#include <time.h>

namespace {

constexpr std::int64_t NsPerSecond = 1000000000;
constexpr std::int64_t SettleNs = 2 * NsPerSecond;

std::int64_t Nanoseconds(const timespec& t)
{
    return static_cast<std::int64_t>(t.tv_sec) * NsPerSecond + t.tv_nsec;
}

}  // namespace

std::optional<FileIdentity> ReadFileIdentity(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info {};
    if (::stat(encoded.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    FileIdentity id;
    id.device = static_cast<std::uint64_t>(info.st_dev);
    id.inode = static_cast<std::uint64_t>(info.st_ino);
    id.size = static_cast<std::int64_t>(info.st_size);
    id.modifiedNs = Nanoseconds(info.st_mtim);
    id.changedNs = Nanoseconds(info.st_ctim);
    return id;
}

bool ChangedRecently(const FileIdentity& identity)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // A time in the future counts as recent too: the clock may have been set back.
    return Nanoseconds(now) - std::max(identity.modifiedNs, identity.changedNs) < SettleNs;
}
