// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A folder of this fuzzing process's own, in memory where the system offers it, so that the many
// small writes and syncs per input cost little. The scripts that run the targets make it and
// remove it however the run ends (ORVANTA_FUZZ_FOLDER); a target started by hand makes its own and
// removes it at a normal exit, which libFuzzer does not always take.
inline const std::filesystem::path& FuzzFolder()
{
    static const std::filesystem::path folder = []() -> std::filesystem::path {
        if (const char* given = std::getenv("ORVANTA_FUZZ_FOLDER"); given && *given)
            return given;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "orvanta-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(FuzzFolder(), ec);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

inline void WriteBytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A broken rule is a finding: the process stops so that the fuzzer keeps the input.
[[noreturn]] inline void Broken(const std::string& what)
{
    std::fprintf(stderr, "broken: %s\n", what.c_str());
    std::abort();
}
