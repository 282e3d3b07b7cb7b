#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Keeps one file in step with the latest content it is given, from a thread of its own, so that
// the caller never waits for the disk. Each content replaces the file through ReplaceFile; a
// content given while an older one waits replaces that one unwritten, so a burst of changes costs
// one write of the last. Failures are counted, never reported: the file is a safety net only.
class LatestFileWriter {
public:
    explicit LatestFileWriter(std::string path);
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
    int Failures() const;

private:
    enum class Job { None, Write, Remove };
    void Post(Job job, std::vector<std::uint8_t> data);
    void Run();

    const std::string path_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    Job job_ = Job::None;
    std::vector<std::uint8_t> data_;
    bool busy_ = false;
    bool stopping_ = false;
    int failures_ = 0;
    std::thread thread_;  // started with the first job
};
