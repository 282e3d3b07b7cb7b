// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The start of the name of the new file while it is written, in the target's folder: short, so that
// a target name near the system's limit still leaves room for it, and hidden from listings of maps.
inline constexpr char ReplacementPrefix[] = ".orvanta-";

// Replaces one of the user's files, complete or not at all: the data goes to a new file beside
// the old one, reaches the disk, and only then takes the old one's name; the folder is synced
// too, so that the new name survives a power cut. The new file keeps the old one's permissions
// (a new file gets the usual ones, as the umask says). A file the user has write-protected is
// not replaced.
struct ReplaceOutcome {
    enum class Stage {
        Replaced,
        NotCreated,  // the file could not be created or is write-protected; nothing changed
        NotWritten,  // writing failed part-way; the old file is as it was
    };
    Stage stage = Stage::Replaced;
    std::string reason;  // the system's words for what went wrong; empty when replaced

    explicit operator bool() const { return stage == Stage::Replaced; }
};

ReplaceOutcome ReplaceFile(const std::string& path, const std::uint8_t* data, std::size_t size);

// The same for data made while it is written, so that the whole of it is never held at once:
// write(put) hands the new file's bytes to put part by part, in order. put gives false once writing
// failed, and write then gives false; so does a write that could not make its data.
using ReplacementPart = std::function<bool(const std::uint8_t* data, std::size_t size)>;
ReplaceOutcome ReplaceFileWith(const std::string& path,
                               const std::function<bool(const ReplacementPart& put)>& write);
