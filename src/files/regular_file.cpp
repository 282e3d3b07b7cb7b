// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "files/regular_file.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFile::~RegularFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool RegularFile::Open(const std::string& path)
{
    // Without O_NONBLOCK opening a named pipe waits for a writer, for ever if none comes.
    return Take(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

bool RegularFile::OpenAt(int folder, const std::string& name)
{
    return Take(::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW));
}

bool RegularFile::Take(int fd)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    size_ = 0;
    modified_ = 0;
    if (fd < 0) {
        error_ = errno;
        return false;
    }
    // Checked on what was opened, not on the name beforehand: the name may change in between.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error_ = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    fd_ = fd;
    error_ = 0;
    size_ = static_cast<std::uint64_t>(info.st_size);
    modified_ = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    return true;
}

bool RegularFile::Read(std::uint8_t* out, std::size_t size, std::size_t& got)
{
    got = 0;
    if (fd_ < 0) {
        error_ = EBADF;
        return false;
    }
    while (got < size) {
        const ssize_t n = ::read(fd_, out + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error_ = errno;
            return false;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool RegularFile::ReadUpTo(std::vector<std::uint8_t>& out, std::size_t limit)
{
    constexpr std::size_t Chunk = 1 << 20;
    out.clear();
    // The size is only a hint: the file may grow or shrink while it is read.
    out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size_ + 1, limit)));
    while (out.size() < limit) {
        const std::size_t at = out.size();
        // What the size says is left and one byte more, to see the end; a file that grew reads on
        // in chunks. A small file never costs a chunk of memory.
        std::size_t want = std::min(Chunk, limit - at);
        if (size_ > at)
            want = static_cast<std::size_t>(std::min<std::uint64_t>(want, size_ - at + 1));
        out.resize(at + want);
        std::size_t got = 0;
        const bool ok = Read(out.data() + at, want, got);
        out.resize(at + got);
        if (!ok)
            return false;
        if (got < want)
            break;
    }
    return true;
}
