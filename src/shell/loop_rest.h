// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

// Lets the game loop sleep through a play where nothing moves. A tick of such a play changes nothing
// but a tick count, so once restAfter ticks in a row have been quiet the loop's timer is set to wake
// it only for the next tick that does something of its own, and the ticks that would have come
// between are counted when it wakes: at that tick, or earlier with any input to the program. From a
// wake on the loop ticks at its own interval again until it is quiet long enough once more.
class LoopRest : public QObject {
public:
    // skipTicks(n): n ticks passed that would each have done nothing but count.
    LoopRest(QTimer& timer, int interval, int restAfter, std::function<void(int)> skipTicks);

    // Called after every tick of the loop: whether it was quiet, and how many quiet ticks will follow
    // before the next tick that is not (one that fires on its own, say).
    void Ticked(bool quiet, int quietTicksAhead);
    // Counts the ticks slept through and puts the timer back to its own interval. Called on input, on
    // the timer's wake before its tick runs, and before the loop is stopped or started.
    void Wake();
    bool Resting() const { return resting_; }

    // Input for which wakes says false leaves a resting loop asleep; all input wakes it without one.
    void SetWakeFilter(std::function<bool(const QEvent&)> wakes) { wakes_ = std::move(wakes); }

    // Where the time comes from; tests set their own clock (milliseconds).
    void SetClock(std::function<qint64()> now) { now_ = std::move(now); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer& timer_;
    int interval_;
    Qt::TimerType ownType_;
    int restAfter_;
    std::function<void(int)> skipTicks_;
    std::function<qint64()> now_;
    std::function<bool(const QEvent&)> wakes_;
    QElapsedTimer clock_;
    int quietTicks_ = 0;
    bool resting_ = false;
    qint64 restFrom_ = 0;
    int restTicks_ = 0;  // ticks that may be skipped in this rest
};
