// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "files/latest_writer.h"

#include <cerrno>
#include <filesystem>
#include <utility>

#include <unistd.h>

#include "files/safe_write.h"

namespace {

// Hands the owner's contents to a writing thread through a single atomic slot. Post swaps a job in
// and wakes the thread only if the slot was empty; Run swaps it out, stores it, records the
// outcome and then publishes its number, for which Wait sleeps. Whoever swaps a job out of the
// slot must delete it.
bool StoreAt(const std::string& path, const std::vector<std::uint8_t>* data)
{
    if (!data)
        return ::unlink(path.c_str()) == 0 || errno == ENOENT;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    return static_cast<bool>(ReplaceFile(path, data->data(), data->size()));
}

}  // namespace

LatestFileWriter::LatestFileWriter(std::string path)
    : path_(std::move(path)),
      store_([this](const std::vector<std::uint8_t>* data) { return StoreAt(path_, data); })
{}

LatestFileWriter::LatestFileWriter(Store store) : store_(std::move(store)) {}

LatestFileWriter::~LatestFileWriter()
{
    // The flag is set before the wake, so the thread sees it once it finds the slot empty. A job
    // still waiting has its own earlier wake: the first wake stores it, the second ends the loop.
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
    // Replaced jobs leave gaps in the numbers, hence >=: if job 2 of 3 is replaced, done_ goes
    // from 1 straight to 3.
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
        const bool ok = store_(job->remove ? nullptr : &job->data);
        if (!ok)
            failures_.fetch_add(1);
        // Stored before done_ moves on, so an owner back from Wait reads the outcome of its last
        // job.
        lastOutcome_.store(ok ? Outcome::Done : job->remove ? Outcome::RemoveFailed : Outcome::WriteFailed);
        const std::uint64_t number = job->number;
        delete job;
        {
            std::lock_guard lock(doneMutex_);
            done_ = number;
        }
        doneChanged_.notify_all();
    }
}
