// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A file opened for reading in a way that can never make the program wait: the open does not
// block, and only a regular file is kept open. A named pipe, a device or a folder counts as a
// file that cannot be opened, so it gets the same message such a file gets.
class RegularFile {
public:
    RegularFile() = default;
    explicit RegularFile(const std::string& path) { Open(path); }
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool Open(const std::string& path);
    // The file name in the open folder, never through a link: a link there counts as a file that
    // cannot be opened (ELOOP).
    bool OpenAt(int folder, const std::string& name);
    bool IsOpen() const { return fd_ >= 0; }
    int Error() const { return error_; }  // what kept the file from opening or reading
    std::uint64_t Size() const { return size_; }
    // When the file was last written, in nanoseconds of the system clock.
    std::int64_t Modified() const { return modified_; }

    // Reads up to size bytes; fewer only at the end of the file. False on a read error, with
    // what was read up to it in got.
    bool Read(std::uint8_t* out, std::size_t size, std::size_t& got);
    // Reads from the current place to the end, or up to limit bytes.
    bool ReadUpTo(std::vector<std::uint8_t>& out, std::size_t limit);

private:
    // Keeps fd when it is a regular file; closes it otherwise.
    bool Take(int fd);

    int fd_ = -1;
    int error_ = 0;
    std::uint64_t size_ = 0;
    std::int64_t modified_ = 0;
};
