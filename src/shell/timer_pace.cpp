// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "shell/timer_pace.h"

#include <QCoreApplication>
#include <QEvent>

// Moves a borrowed QTimer between two intervals by counting quiet ticks. Ticked slows it down;
// Wake, reached from a changed tick or the application-wide event filter, restores it. Built
// before the application object, it gets no filter, so input cannot wake it.
TimerPace::TimerPace(QTimer& timer, int ownInterval, int restInterval, int restAfter)
    : timer_(timer), ownInterval_(ownInterval), restInterval_(restInterval), restAfter_(restAfter)
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

void TimerPace::Ticked(bool changed)
{
    if (changed) {
        Wake();
        return;
    }
    // With restAfter 25, the 25th quiet tick in a row starts the rest; while resting the count
    // stands still.
    if (resting_ || ++quietTicks_ < restAfter_)
        return;
    resting_ = true;
    // A running timer restarts with the new interval; a stopped one stays stopped.
    timer_.setInterval(restInterval_);
}

void TimerPace::SetRestInterval(int restInterval)
{
    if (restInterval == restInterval_)
        return;
    restInterval_ = restInterval;
    if (resting_)
        timer_.setInterval(restInterval_);
}

void TimerPace::Wake()
{
    quietTicks_ = 0;
    // Input while awake still clears the count, but must not set the interval: that would restart
    // a running timer, and steady input could hold off its ticks.
    if (!resting_)
        return;
    resting_ = false;
    timer_.setInterval(ownInterval_);
}

bool IsInputEvent(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ApplicationStateChange:
        return true;
    default:
        return false;
    }
}

bool TimerPace::eventFilter(QObject* watched, QEvent* event)
{
    if (IsInputEvent(*event) && (!wakes_ || wakes_(*event)))
        Wake();
    // The base filter returns false, so the event still reaches its receiver.
    return QObject::eventFilter(watched, event);
}
