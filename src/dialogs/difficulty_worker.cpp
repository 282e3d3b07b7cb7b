// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "dialogs/difficulty_worker.h"

#include <utility>

DifficultyWorker::DifficultyWorker(SeedPlay play, Mode mode, QObject* parent)
    : QObject(parent), play_(std::move(play)), mode_(mode)
{
    // One play per tick, whenever the window has nothing else to do.
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &DifficultyWorker::TimerTick);
}

DifficultyWorker::~DifficultyWorker()
{
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void DifficultyWorker::Start(const BallGrid& grid)
{
    ++job_;
    delivered_ = 0;
    running_ = true;
    if (mode_ == Mode::Timer) {
        timerGrid_ = grid;
        timerSeed_ = 1;
        timer_.start();
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        grid_ = grid;
        threadJob_ = job_;
        jobWaiting_ = true;
    }
    wake_.notify_all();
    if (!thread_.joinable())
        thread_ = std::thread([this] { ThreadLoop(); });
}

void DifficultyWorker::Stop()
{
    ++job_;
    running_ = false;
    timer_.stop();
    const std::lock_guard lock(mutex_);
    threadJob_ = job_;
    jobWaiting_ = false;
}

void DifficultyWorker::Deliver(std::uint64_t job, const levelbot::PlayResult& play)
{
    if (job != job_)
        return;
    if (++delivered_ >= Plays)
        running_ = false;
    if (Played)
        Played(play);
}

void DifficultyWorker::TimerTick()
{
    if (timerSeed_ > Plays) {
        timer_.stop();
        return;
    }
    const unsigned seed = timerSeed_++;
    if (timerSeed_ > Plays)
        timer_.stop();
    Deliver(job_, play_(timerGrid_, seed));
}

void DifficultyWorker::ThreadLoop()
{
    for (;;) {
        BallGrid grid;
        std::uint64_t job = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || jobWaiting_; });
            if (quit_)
                return;
            grid = grid_;
            job = threadJob_;
            jobWaiting_ = false;
        }
        for (unsigned seed = 1; seed <= Plays; ++seed) {
            {
                // A new start or a stop ends this run between two plays.
                const std::lock_guard lock(mutex_);
                if (quit_ || threadJob_ != job)
                    break;
            }
            const levelbot::PlayResult result = play_(grid, seed);
            // Queued to the GUI thread; dropped there when a newer start came meanwhile, and with
            // this object when it goes first.
            QMetaObject::invokeMethod(
                this, [this, job, result] { Deliver(job, result); }, Qt::QueuedConnection);
        }
    }
}
