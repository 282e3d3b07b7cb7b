// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "files/own_folder.h"

#include <cerrno>
#include <filesystem>
#include <random>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/safe_write.h"

namespace {

// Holds a folder by descriptor and does its file work relative to that descriptor, so Open must
// succeed before the rest is of use. Open checks what it has opened, not the path, and keeps the
// descriptor only when each check passes. Replace writes a temporary file beside the target and
// renames it over the name; RemoveStartingWith lists the folder and passes the matches to Remove.
// StillThere compares the path with the descriptor by device and inode, as an inode number is
// unique only within its device.
bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string RandomSuffix()
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    // sizeof counts the closing zero: 62 letters and digits give 63, so the last index is 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    std::string suffix(6, 'x');
    for (char& c : suffix)
        c = Letters[pick(random)];
    return suffix;
}

}  // namespace

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
OwnFolder::OwnFolder(OwnFolder&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)), error_(other.error_)
{}

OwnFolder& OwnFolder::operator=(OwnFolder&& other) noexcept
{
    if (this != &other) {
        Close();
        path_ = std::move(other.path_);
        fd_ = std::exchange(other.fd_, -1);
        error_ = other.error_;
    }
    return *this;
}

void OwnFolder::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool OwnFolder::Open(const std::string& path)
{
    // The old folder is given up first, so a failed Open leaves the object closed, not on its
    // former folder.
    Close();
    // A trailing '/' would make the system follow a link in the last place.
    path_ = path;
    while (path_.size() > 1 && path_.back() == '/')
        path_.pop_back();
    const std::filesystem::path where(path_);
    std::error_code ec;
    if (where.has_parent_path())
        std::filesystem::create_directories(where.parent_path(), ec);
    // An existing name is accepted here whatever it is; the open and the checks below decide
    // whether it will do.
    if (::mkdir(path_.c_str(), 0700) != 0 && errno != EEXIST) {
        error_ = errno;
        return false;
    }
    const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error_ = errno;  // ELOOP for a link, ENOTDIR for a file
        return false;
    }
    struct stat info {};
    // Asked of the descriptor, so the answer holds for the very folder opened even if the path is
    // changed meanwhile.
    if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid()) {
        error_ = EPERM;
        ::close(fd);
        return false;
    }
    constexpr mode_t OthersWrite = S_IWGRP | S_IWOTH;
    // 07777 drops the file type bits and keeps the permissions: a mode of 0775 becomes 0755.
    if ((info.st_mode & OthersWrite) != 0 && ::fchmod(fd, info.st_mode & 07777 & ~OthersWrite) != 0) {
        error_ = errno;
        ::close(fd);
        return false;
    }
    fd_ = fd;
    error_ = 0;
    return true;
}

bool OwnFolder::StillThere() const
{
    struct stat named {};
    struct stat opened {};
    // lstat does not follow a link in the last place, so a link to the same folder counts as a
    // replacement.
    return fd_ >= 0 && ::lstat(path_.c_str(), &named) == 0 && ::fstat(fd_, &opened) == 0 &&
        SameFile(named, opened);
}

int OwnFolder::Lock(const std::string& name) const
{
    // A link in the lock's place is the only thing taken away: the lock is never made through it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // O_CLOEXEC also matters for the lock: flock belongs to the open file, and a program
        // started from here would otherwise keep it held.
        const int fd = ::openat(fd_, name.c_str(),
                                O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd < 0) {
            // With the link gone, the second attempt can make a real file; a link found again then
            // ends in -1.
            if (errno == ELOOP && ::unlinkat(fd_, name.c_str(), 0) == 0)
                continue;
            return -1;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return -1;
        }
        // The lock lasts as long as this descriptor stays open, and closing it is up to the
        // caller.
        return fd;
    }
    return -1;
}

int OwnFolder::Replace(const std::string& name, const std::uint8_t* data, std::size_t size) const
{
    if (fd_ < 0)
        return EBADF;
    std::string temporary;
    int fd = -1;
    // O_EXCL refuses a name already in use, so a clash only costs another suffix; other errors end
    // the search at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = ReplacementPrefix + RandomSuffix();
        fd = ::openat(fd_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                      0600);
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;
    int error = 0;
    std::size_t written = 0;
    // write may take less than it was given, so each round goes on from what is written. A result
    // of 0 becomes EIO, or the loop might never end.
    while (error == 0 && written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            error = n < 0 ? errno : EIO;
        else
            written += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    // A rename puts the new file in the name's place whatever was there, a link included.
    if (error == 0 && ::renameat(fd_, temporary.c_str(), fd_, name.c_str()) != 0)
        error = errno;
    // The first error was saved, so the clean-up cannot overwrite it; the file under the name is
    // still the old one.
    if (error != 0) {
        ::unlinkat(fd_, temporary.c_str(), 0);
        return error;
    }
    (void)::fsync(fd_);
    return 0;
}

int OwnFolder::Remove(const std::string& name) const
{
    if (fd_ < 0)
        return EBADF;
    if (::unlinkat(fd_, name.c_str(), 0) == 0 || errno == ENOENT)
        return 0;
    // A directory in the name's place goes only if it is empty; otherwise the error of this second
    // call is returned.
    if (errno == EISDIR && ::unlinkat(fd_, name.c_str(), AT_REMOVEDIR) == 0)
        return 0;
    return errno;
}

void OwnFolder::RemoveStartingWith(const std::string& prefix) const
{
    if (fd_ < 0)
        return;
    // The listing takes a descriptor of its own and closes it.
    const int listed = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return;
    DIR* dir = ::fdopendir(listed);
    if (!dir) {
        ::close(listed);
        return;
    }
    // Names are collected before anything is removed, because removing entries during readdir
    // leaves it open which ones it still reports.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.starts_with(prefix))
            names.push_back(name);
    }
    ::closedir(dir);
    // A failed removal is passed over, so one stubborn entry does not keep the others.
    for (const std::string& name : names)
        (void)Remove(name);
}
