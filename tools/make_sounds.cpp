// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// Writes the game's sound effects into a folder, making it if need be: make_sounds <folder>.
#include "tools/sound/sounds.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds <folder>\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    std::string error;
    if (!WriteSounds(argv[1], &error)) {
        std::fprintf(stderr, "make_sounds: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
