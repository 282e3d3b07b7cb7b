// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// What a Qt window costs that does none of the game's work: a window of the play's size under a menu
// bar, a 19 ms timer that ticks for a while after each Up (as a shot's flight keeps the game's
// timer going), and keys that change nothing. bench/process_load.sh measures it beside the game
// when it is given a run folder that holds this program as "orvanta" and an empty "new.bmp":
//   mkdir bare && cp build-bench/bench/shell/bare_window bare/orvanta && touch bare/new.bmp
//   bench/process_load.sh build/run bare
// Its active play is then the cost of the window system's events and the timer's wakeups alone,
// below which no window of the game can go on that machine. The menu and editor columns measure the
// same window at rest.
//   bare_window [ticks after each Up]     (32 by default: as many timer wakeups as the game's flights
//                                          take under process_load.sh's keys)
#include <algorithm>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

namespace {

class Canvas : public QWidget {
public:
    explicit Canvas(int ticksAfterUp) : ticksAfterUp_(ticksAfterUp)
    {
        setFixedSize(330, 630);
        setFocusPolicy(Qt::StrongFocus);
        timer_.setInterval(19);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            if (--ticksLeft_ <= 0)
                timer_.stop();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(20, 30, 70)); }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_Up)
            return;
        ticksLeft_ = ticksAfterUp_;
        if (!timer_.isActive())
            timer_.start();
    }

private:
    QTimer timer_;
    int ticksAfterUp_;
    int ticksLeft_ = 0;
};
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int ticks = argc > 1 ? std::max(0, QString::fromLocal8Bit(argv[1]).toInt()) : 32;
    // process_load.sh waits for the gun's frames that the game builds on its first start.
    if (!QFile::exists(QStringLiteral("gun.bmp"))) {
        QFile marker(QStringLiteral("gun.bmp"));
        (void)marker.open(QIODevice::WriteOnly);
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Orvanta"));
    window.menuBar()->addMenu(QStringLiteral("Игра"));
    auto* canvas = new Canvas(ticks);
    window.setCentralWidget(canvas);
    window.show();
    canvas->setFocus();
    return app.exec();
}
