// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "platform/desktop.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace {
Desktop* current = nullptr;
}  // namespace

Desktop& TheDesktop()
{
    static QtDesktop defaultDesktop;
    return current ? *current : defaultDesktop;
}

void SetDesktop(Desktop* desktop) { current = desktop; }

QSize QtDesktop::ScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

int QtDesktop::WorkAreaHeight()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().bottom() + 1 : 768;
}

QPoint QtDesktop::CursorPos()
{
    if (!watching_ && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        watching_ = true;
    }
    if (known_)
        return *known_;
    return QCursor::pos();
}

void QtDesktop::SetCursorPos(QPoint pos)
{
    QCursor::setPos(pos);
    known_ = pos;
}

bool QtDesktop::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        known_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        break;
    case QEvent::Enter:
        if (const auto* enter = dynamic_cast<QEnterEvent*>(event))
            known_ = enter->globalPosition().toPoint();
        break;
    case QEvent::Leave:
    case QEvent::WindowDeactivate:
        known_.reset();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
