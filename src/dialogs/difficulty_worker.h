// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QObject>
#include <QTimer>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "analysis/level_bot.h"
#include "engine/ball.h"

// Plays seed n of a map once with the bot. On a worker thread it must touch nothing the GUI thread uses.
using SeedPlay = std::function<levelbot::PlayResult(const BallGrid& grid, unsigned seed)>;

// Plays a map with seeds 1..Plays away from the window's work and hands each result to Played on the
// GUI thread, in seed order. On a thread of its own, or one play per timer tick on the GUI thread for a
// player that must stay there.
class DifficultyWorker : public QObject {
public:
    static constexpr unsigned Plays = 100;
    enum class Mode { Thread, Timer };

    DifficultyWorker(SeedPlay play, Mode mode, QObject* parent = nullptr);
    // Waits for the play in progress, if any, and ends the thread.
    ~DifficultyWorker() override;

    // Starts over with grid. Results of an earlier start still on their way are dropped.
    void Start(const BallGrid& grid);
    // No more plays; a play in progress ends on its own and its result is dropped.
    void Stop();
    // Started, not stopped, and not all results are in yet.
    bool Running() const { return running_; }

    std::function<void(const levelbot::PlayResult& play)> Played;

private:
    void Deliver(std::uint64_t job, const levelbot::PlayResult& play);
    void ThreadLoop();
    void TimerTick();

    SeedPlay play_;
    Mode mode_;
    // The GUI thread's side.
    std::uint64_t job_ = 0;  // rises with every start and stop
    unsigned delivered_ = 0;
    bool running_ = false;
    QTimer timer_;
    BallGrid timerGrid_{};
    unsigned timerSeed_ = 0;
    // What the thread is asked to do, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;
    BallGrid grid_{};
    std::uint64_t threadJob_ = 0;
    bool jobWaiting_ = false;
    bool quit_ = false;
    std::thread thread_;
};
