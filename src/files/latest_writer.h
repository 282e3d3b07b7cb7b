// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

// Keeps one file in step with the latest content it is given, from a thread of its own, so that
// the caller never waits for the disk. Each content replaces the file through ReplaceFile; a
// content given while an older one waits replaces that one unwritten, so a burst of changes costs
// one write of the last. Failures are counted and the outcome of the last job is kept, for the owner
// to act on at its next step.
//
// Write, Remove and Wait are called from one thread, the owner's. Handing a content over takes no
// lock the writing thread could hold: a writing thread that the system puts aside at the wrong
// moment must not hold up the owner's frame.
class LatestFileWriter {
public:
    // Puts a content in place (data) or takes it away (null) on the writing thread; true when done.
    using Store = std::function<bool(const std::vector<std::uint8_t>* data)>;
    enum class Outcome { None, Done, WriteFailed, RemoveFailed };

    explicit LatestFileWriter(std::string path);
    explicit LatestFileWriter(Store store);
    // Finishes what was asked, then ends the thread.
    ~LatestFileWriter();
    LatestFileWriter(const LatestFileWriter&) = delete;
    LatestFileWriter& operator=(const LatestFileWriter&) = delete;

    // The file is to hold data; its folder is made when missing.
    void Write(std::vector<std::uint8_t> data);
    // The file is to be gone.
    void Remove();
    // Returns once everything asked so far is done.
    void Wait();

    const std::string& Path() const { return path_; }
    int Failures() const { return failures_.load(); }
    // How the last job done went; after Wait, the last job asked for.
    Outcome LastOutcome() const { return lastOutcome_.load(); }

private:
    struct Job {
        std::uint64_t number = 0;
        bool remove = false;
        std::vector<std::uint8_t> data;
    };
    void Post(Job* job);
    void Run();

    const std::string path_;
    const Store store_;
    std::atomic<Job*> pending_{nullptr};  // the latest job not yet taken, owned by whoever takes it
    std::counting_semaphore<> wake_{0};
    std::atomic<bool> stopping_{false};
    std::atomic<int> failures_{0};
    std::atomic<Outcome> lastOutcome_{Outcome::None};
    std::uint64_t posted_ = 0;  // the owner's count of jobs asked for

    std::mutex doneMutex_;  // only the writing thread and Wait take it
    std::condition_variable doneChanged_;
    std::uint64_t done_ = 0;  // the number of the last job done

    std::thread thread_;  // started with the first job
};
