// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "platform/desktop.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

namespace {

const QScreen* ScreenOf(const QWidget* window)
{
    if (window)
        if (const QScreen* screen = window->screen())
            return screen;
    return QGuiApplication::primaryScreen();
}
}  // namespace

QRect QtDesktop::ScreenArea(const QWidget* window)
{
    const QScreen* screen = ScreenOf(window);
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

QRect QtDesktop::AvailableArea(const QWidget* window)
{
    const QScreen* screen = ScreenOf(window);
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void QtDesktop::Watch()
{
    if (!watching_ && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        watching_ = true;
    }
}

QPoint QtDesktop::CursorPos()
{
    Watch();
    if (known_)
        return *known_;
    return QCursor::pos();
}

bool QtDesktop::CanWarp()
{
    if (!canWarp_) {
        // Wayland lets no program move the pointer. XWayland moves only its own idea of it, and the
        // compositor's next motion puts it back where the player's mouse is; its screens are named so.
        bool xwayland = false;
        for (const QScreen* screen : QGuiApplication::screens())
            xwayland = xwayland || screen->name().startsWith(QLatin1String("XWAYLAND"));
        canWarp_ = QGuiApplication::platformName() == QLatin1String("xcb") && !xwayland;
    }
    return *canWarp_;
}

bool QtDesktop::SetCursorPos(QPoint pos)
{
    Watch();
    if (!CanWarp())
        return false;
    QCursor::setPos(pos);
    // Where the window system now has the pointer: a move it refused leaves it where it was.
    if (QCursor::pos() != pos)
        return false;
    known_ = pos;
    if (pointerWindow_)
        pointerAt_ = pointerWindow_->mapFromGlobal(pos);
    return true;
}

std::optional<QPoint> QtDesktop::PointerOver(const QWidget& widget)
{
    Watch();
    if (!pointerWindow_ || pointerWindow_ != widget.window())
        return std::nullopt;
    return widget.mapFrom(pointerWindow_.data(), pointerAt_);
}

bool QtDesktop::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* widget = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        known_ = mouse->globalPosition().toPoint();
        if (widget) {
            pointerWindow_ = widget->window();
            pointerAt_ = widget->mapTo(pointerWindow_.data(), mouse->position().toPoint());
        }
        break;
    }
    case QEvent::Enter:
        if (const auto* enter = dynamic_cast<QEnterEvent*>(event)) {
            known_ = enter->globalPosition().toPoint();
            if (widget) {
                pointerWindow_ = widget->window();
                pointerAt_ = widget->mapTo(pointerWindow_.data(), enter->position().toPoint());
            }
        }
        break;
    case QEvent::Leave:
        known_.reset();
        // Leaving a widget for another of the same window is followed by the other's Enter.
        if (widget)
            pointerWindow_.clear();
        break;
    case QEvent::WindowDeactivate:
        known_.reset();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
