#include "files/latest_writer.h"

#include <cerrno>
#include <filesystem>
#include <utility>

#include <unistd.h>

#include "files/safe_write.h"

LatestFileWriter::LatestFileWriter(std::string path) : path_(std::move(path)) { }

LatestFileWriter::~LatestFileWriter()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

void LatestFileWriter::Write(std::vector<std::uint8_t> data) { Post(Job::Write, std::move(data)); }

void LatestFileWriter::Remove() { Post(Job::Remove, {}); }

void LatestFileWriter::Post(Job job, std::vector<std::uint8_t> data)
{
    {
        std::lock_guard lock(mutex_);
        job_ = job;
        data_ = std::move(data);
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void LatestFileWriter::Wait()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return job_ == Job::None && !busy_; });
}

int LatestFileWriter::Failures() const
{
    std::lock_guard lock(mutex_);
    return failures_;
}

void LatestFileWriter::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return job_ != Job::None || stopping_; });
        if (job_ == Job::None)
            return;
        const Job job = std::exchange(job_, Job::None);
        std::vector<std::uint8_t> data = std::move(data_);
        data_.clear();
        busy_ = true;
        lock.unlock();

        bool done = true;
        if (job == Job::Write) {
            std::error_code ec;
            const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
            if (!folder.empty())
                std::filesystem::create_directories(folder, ec);
            done = static_cast<bool>(ReplaceFile(path_, data.data(), data.size()));
        } else {
            done = ::unlink(path_.c_str()) == 0 || errno == ENOENT;
        }

        lock.lock();
        busy_ = false;
        failures_ += done ? 0 : 1;
        if (job_ == Job::None)
            idle_.notify_all();
    }
}
