// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "files/latest_writer.h"

#include <cerrno>
#include <filesystem>
#include <utility>

#include <unistd.h>

#include "files/safe_write.h"

LatestFileWriter::LatestFileWriter(std::string path) : path_(std::move(path)) {}

LatestFileWriter::~LatestFileWriter()
{
    stopping_.store(true);
    wake_.release();
    if (thread_.joinable())
        thread_.join();
    delete pending_.exchange(nullptr);
}

void LatestFileWriter::Write(std::vector<std::uint8_t> data)
{
    Post(new Job{++posted_, false, std::move(data)});
}

void LatestFileWriter::Remove() { Post(new Job{++posted_, true, {}}); }

void LatestFileWriter::Post(Job* job)
{
    if (!thread_.joinable())
        thread_ = std::thread([this] { Run(); });
    // A job the thread has not taken yet is replaced unwritten; the thread was woken for it already.
    if (Job* old = pending_.exchange(job))
        delete old;
    else
        wake_.release();
}

void LatestFileWriter::Wait()
{
    std::unique_lock lock(doneMutex_);
    doneChanged_.wait(lock, [this] { return done_ >= posted_; });
}

void LatestFileWriter::Run()
{
    for (;;) {
        wake_.acquire();
        Job* job = pending_.exchange(nullptr);
        if (!job) {
            if (stopping_.load())
                return;
            continue;
        }
        bool ok = true;
        if (job->remove) {
            ok = ::unlink(path_.c_str()) == 0 || errno == ENOENT;
        } else {
            std::error_code ec;
            const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
            if (!folder.empty())
                std::filesystem::create_directories(folder, ec);
            ok = static_cast<bool>(ReplaceFile(path_, job->data.data(), job->data.size()));
        }
        if (!ok)
            failures_.fetch_add(1);
        const std::uint64_t number = job->number;
        delete job;
        {
            std::lock_guard lock(doneMutex_);
            done_ = number;
        }
        doneChanged_.notify_all();
    }
}
