// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A folder that belongs to this program and this user alone, such as the one of the editor's
// recovery copy. It is opened without following a link and checked to be a real folder of the user
// that no one else may write to; from then on it is used through its descriptor, so that a name
// changed under it leads nowhere else. Files in it are locked, replaced and removed without ever
// following a link: a link in its place is itself replaced or removed.
class OwnFolder {
public:
    OwnFolder() = default;
    ~OwnFolder() { Close(); }
    OwnFolder(OwnFolder&& other) noexcept;
    OwnFolder& operator=(OwnFolder&& other) noexcept;
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;

    // Opens the folder at path, made (with its parents) when missing. A folder of the user's that
    // others may write to is closed to them first. False, with the reason in Error(), for a link, a
    // file, or a folder of someone else's.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    int Error() const { return error_; }

    // Whether the path it was opened by still names it: false once it was removed, moved or replaced.
    bool StillThere() const;

    // Takes the exclusive lock of the file name, made when missing, without waiting: the descriptor
    // that holds it, or -1 when another holds it or it is no regular file.
    int Lock(const std::string& name) const;
    // Replaces the file name with data, complete or not at all, readable by the user alone. Gives the
    // system's error, 0 when replaced.
    int Replace(const std::string& name, const std::uint8_t* data, std::size_t size) const;
    // Gives the system's error, 0 when the name is gone (also when it was not there).
    int Remove(const std::string& name) const;
    // Removes every entry whose name starts with prefix.
    void RemoveStartingWith(const std::string& prefix) const;

private:
    std::string path_;
    int fd_ = -1;
    int error_ = 0;
};
