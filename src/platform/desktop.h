#pragma once

#include <QPoint>
#include <QSize>

// The screen and the mouse cursor, behind an interface that tests can replace.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual QSize ScreenSize() = 0;
    // Height of the screen less its panels.
    virtual int WorkAreaHeight() = 0;
    virtual QPoint CursorPos() = 0;
    virtual void SetCursorPos(QPoint pos) = 0;
};

class QtDesktop : public Desktop {
public:
    QSize ScreenSize() override;
    int WorkAreaHeight() override;
    QPoint CursorPos() override;
    void SetCursorPos(QPoint pos) override;
};

Desktop& TheDesktop();
void SetDesktop(Desktop* desktop);
