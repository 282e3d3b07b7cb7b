// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <cstdint>
#include <optional>

#include <QString>

// What tells one version of a file from another without reading it: any write,
// replacement or renaming over it changes at least one of these.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

// Nothing when the file cannot be looked at (missing, no access, not a plain file).
std::optional<FileIdentity> ReadFileIdentity(const QString& path);

// File times are coarse: a file touched within the last two seconds may change again
// without its identity changing, so it cannot be taken as unchanged.
bool ChangedRecently(const FileIdentity& identity);
