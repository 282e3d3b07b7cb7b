#include "desktop.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {
QtDesktop defaultDesktop;
Desktop* current = &defaultDesktop;
} // namespace

Desktop& TheDesktop() { return *current; }
void SetDesktop(Desktop* desktop) { current = desktop ? desktop : &defaultDesktop; }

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

QPoint QtDesktop::CursorPos() { return QCursor::pos(); }

void QtDesktop::SetCursorPos(QPoint pos) { QCursor::setPos(pos); }
