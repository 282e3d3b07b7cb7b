// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <functional>
#include <utility>

#include <QObject>
#include <QTimer>

class QEvent;

// Input to the program: a move, a press, a key, the pointer entering or leaving a window, a window
// coming forward or going back.
bool IsInputEvent(const QEvent& event);

// Lets a polling timer rest while nothing happens. The timer keeps its own interval while its ticks
// see changes; after restAfter ticks in a row that saw none it ticks every restInterval ms instead,
// and any input to the program (a move, a press, a key, the pointer entering or leaving a window, a
// window coming forward or going back) restores the own interval at once. A tick at rest does exactly
// what any tick does, only less often, so anything that changes without input is still seen.
class TimerPace : public QObject {
public:
    TimerPace(QTimer& timer, int ownInterval, int restInterval, int restAfter);

    // Called at the end of every tick: whether it saw anything change.
    void Ticked(bool changed);
    // Back to the own interval at once, as input does.
    void Wake();
    // How slowly it ticks at rest from now on; a resting timer takes the new pace at once.
    void SetRestInterval(int restInterval);
    // Which input wakes it, for a timer that has nothing to watch in some of it; without a filter,
    // all of it does.
    void SetWakeFilter(std::function<bool(const QEvent&)> wakes) { wakes_ = std::move(wakes); }
    bool Resting() const { return resting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer& timer_;
    int ownInterval_;
    int restInterval_;
    int restAfter_;
    int quietTicks_ = 0;
    bool resting_ = false;
    std::function<bool(const QEvent&)> wakes_;
};
