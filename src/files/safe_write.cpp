// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "files/safe_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/system_reason.h"

namespace {

using Stage = ReplaceOutcome::Stage;

ReplaceOutcome Failure(Stage stage, int error) { return {stage, SystemReason(error)}; }

mode_t CurrentUmask()
{
    // Files are also written from a thread of their own (the editor's recovery copy), so the mask
    // is read where the system shows it. Setting it to learn it would, for that moment, give every
    // file another thread creates the wrong permissions; that is left to systems without the line.
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return static_cast<mode_t>(mask & 0777);
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, int& error)
{
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

void SyncFolder(const std::string& folder)
{
    // Some file systems cannot sync a folder; the file itself is already in place, so this
    // is done as well as the system allows and never turns a save into a failure.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

ReplaceOutcome ReplaceFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    return ReplaceFileWith(path, [&](const ReplacementPart& put) { return put(data, size); });
}

ReplaceOutcome ReplaceFileWith(const std::string& path,
                               const std::function<bool(const ReplacementPart& put)>& write)
{
    namespace fs = std::filesystem;

    // A link stays a link: the file it leads to is the one replaced.
    std::string target = path;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        std::error_code ec;
        const fs::path resolved = fs::canonical(path, ec);
        if (!ec)
            target = resolved.string();
    }

    mode_t mode = 0666 & ~CurrentUmask();
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists) {
        if (!S_ISREG(info.st_mode))
            return Failure(Stage::NotCreated, EISDIR);
        // The folder alone would let the old file be renamed over; its own permissions decide
        // whether it may be replaced. Opening it for writing changes nothing in it.
        const int probe = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (probe < 0)
            return Failure(Stage::NotCreated, errno);
        ::close(probe);
        mode = info.st_mode & 07777;
    }

    const fs::path targetPath(target);
    const std::string folder = targetPath.has_parent_path() ? targetPath.parent_path().string() : ".";
    // A short name of our own, not the target's with a suffix: a name near the system's limit of
    // 255 bytes must still be saved. Hidden, so that no listing of maps takes it in the meantime.
    std::string temporary = (fs::path(folder) / (std::string(ReplacementPrefix) + "XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return Failure(Stage::NotCreated, errno);

    int error = 0;
    bool ok = write([fd, &error](const std::uint8_t* data, std::size_t size) {
        return error == 0 && WriteAll(fd, data, size, error);
    });
    if (!ok && error == 0)
        error = EIO;  // the data could not be made
    if (ok && exists && (info.st_uid != ::geteuid() || info.st_gid != ::getegid()))
        // Only the superuser can; others keep their own. A (void) cast would not quiet the fortified glibc.
        if (::fchown(fd, info.st_uid, info.st_gid) != 0) {}
    if (ok && ::fchmod(fd, mode) != 0) {
        error = errno;
        ok = false;
    }
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return Failure(Stage::NotWritten, error);
    }
    SyncFolder(folder);
    return {};
}
