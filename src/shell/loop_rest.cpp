// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "shell/loop_rest.h"

#include <QCoreApplication>

#include <algorithm>

#include "shell/timer_pace.h"

LoopRest::LoopRest(QTimer& timer, int interval, int restAfter, std::function<void(int)> skipTicks)
    : timer_(timer), interval_(interval), restAfter_(restAfter), skipTicks_(std::move(skipTicks))
{
    ownType_ = timer.timerType();
    clock_.start();
    now_ = [this] { return clock_.elapsed(); };
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

void LoopRest::Ticked(bool quiet, int quietTicksAhead)
{
    if (!quiet) {
        quietTicks_ = 0;
        return;
    }
    if (resting_ || ++quietTicks_ < restAfter_ || quietTicksAhead <= 0 || !timer_.isActive())
        return;
    resting_ = true;
    restFrom_ = now_();
    restTicks_ = quietTicksAhead;
    // The tick after the quiet ones is due when they would all have passed. A coarse timer may come
    // a twentieth early over such a span; this one must not come before its tick.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.start((quietTicksAhead + 1) * interval_);
}

void LoopRest::Wake()
{
    quietTicks_ = 0;
    if (!resting_)
        return;
    resting_ = false;
    const qint64 slept = std::max<qint64>(0, now_() - restFrom_);
    const int passed = static_cast<int>(std::min<qint64>(slept / interval_, restTicks_));
    timer_.setTimerType(ownType_);
    if (timer_.isActive())
        timer_.start(interval_);
    else
        timer_.setInterval(interval_);
    if (passed > 0)
        skipTicks_(passed);
}

bool LoopRest::eventFilter(QObject* watched, QEvent* event)
{
    if (IsInputEvent(*event) && (!wakes_ || wakes_(*event)))
        Wake();
    return QObject::eventFilter(watched, event);
}
