// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "support/temp_folder.h"

// Whether file permissions bind this process: a superuser who kept the right to override them
// can create a file in a read-only folder. Tried rather than judged by the user id, so that
// the tests of read-only files run wherever they mean something, for root without that right too.
inline bool PermissionsBind()
{
    static const bool bind = [] {
        TempFolder folder;
        std::filesystem::permissions(folder.Path(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        const std::string probe = folder.File("probe");
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0)
            return true;
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }();
    return bind;
}
