// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <QKeyEvent>
#include <QTest>

#include "shell/loop_rest.h"
#include "shell_fixture.h"

namespace {

constexpr int Tick = 19;

// A loop timer with a clock the test turns by hand.
struct RestingLoop {
    QTimer timer;
    qint64 now = 0;
    int skipped = 0;
    LoopRest rest{timer, Tick, 5, [this](int ticks) { skipped += ticks; }};

    RestingLoop()
    {
        timer.setInterval(Tick);
        timer.start();
        rest.SetClock([this] { return now; });
    }
    void QuietTicks(int n, int ahead)
    {
        for (int i = 0; i < n; ++i)
            rest.Ticked(true, ahead);
    }
};

}  // namespace

TEST(LoopRestTest, SleepsUntilTheNextTickOfItsOwnAfterEnoughQuietTicks)
{
    RestingLoop loop;
    loop.QuietTicks(4, 100);
    EXPECT_FALSE(loop.rest.Resting());
    // A tick that is not quiet starts the count again.
    loop.rest.Ticked(false, 100);
    loop.QuietTicks(4, 100);
    EXPECT_FALSE(loop.rest.Resting());
    EXPECT_EQ(loop.timer.interval(), Tick);

    loop.QuietTicks(1, 100);
    ASSERT_TRUE(loop.rest.Resting());
    EXPECT_TRUE(loop.timer.isActive());
    EXPECT_EQ(loop.timer.interval(), 101 * Tick);
    EXPECT_EQ(loop.timer.timerType(), Qt::PreciseTimer);
}

// How many ticks are counted as slept through when the loop wakes after a while.
TEST(LoopRestTest, AWakeCountsTheWholeTicksSleptThroughAndNoMore)
{
    struct Case {
        qint64 slept;
        int counted;
    };
    for (const Case c : {Case{0, 0}, Case{18, 0}, Case{19, 1}, Case{1000, 52}, Case{101 * Tick, 100},
                         Case{3600000, 100}, Case{-50, 0}}) {
        SCOPED_TRACE(c.slept);
        RestingLoop loop;
        loop.QuietTicks(5, 100);
        ASSERT_TRUE(loop.rest.Resting());
        loop.now += c.slept;
        loop.rest.Wake();
        EXPECT_EQ(loop.skipped, c.counted);
        EXPECT_FALSE(loop.rest.Resting());
        EXPECT_EQ(loop.timer.interval(), Tick);
        EXPECT_EQ(loop.timer.timerType(), Qt::CoarseTimer);
        EXPECT_TRUE(loop.timer.isActive());
        // Awake, a second wake counts nothing again.
        loop.now += 5000;
        loop.rest.Wake();
        EXPECT_EQ(loop.skipped, c.counted);
    }
}

TEST(LoopRestTest, NeverRestsStoppedOrWithoutQuietTicksAhead)
{
    RestingLoop stopped;
    stopped.timer.stop();
    stopped.QuietTicks(50, 100);
    EXPECT_FALSE(stopped.rest.Resting());
    EXPECT_FALSE(stopped.timer.isActive());

    RestingLoop due;
    due.QuietTicks(50, 0);
    EXPECT_FALSE(due.rest.Resting());
    EXPECT_EQ(due.timer.interval(), Tick);
}

TEST(LoopRestTest, InputWakesIt)
{
    RestingLoop loop;
    QWidget widget;
    loop.QuietTicks(5, 100);
    ASSERT_TRUE(loop.rest.Resting());
    loop.now += 40 * Tick;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &key);
    EXPECT_FALSE(loop.rest.Resting());
    EXPECT_EQ(loop.skipped, 40);

    // Events that are not input leave it asleep.
    loop.QuietTicks(5, 100);
    ASSERT_TRUE(loop.rest.Resting());
    QEvent update(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&widget, &update);
    EXPECT_TRUE(loop.rest.Resting());
}

TEST(LoopRestTest, InputItsFilterRefusesLeavesItAsleepAndCountsNothing)
{
    RestingLoop loop;
    QWidget widget;
    // Refuses the left arrow's events, the shortcut check a press brings along included.
    loop.rest.SetWakeFilter([](const QEvent& event) {
        const bool key = event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease ||
            event.type() == QEvent::ShortcutOverride;
        return !key || static_cast<const QKeyEvent&>(event).key() != Qt::Key_Left;
    });
    loop.QuietTicks(5, 100);
    ASSERT_TRUE(loop.rest.Resting());
    loop.now += 40 * Tick;
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &left);
    EXPECT_TRUE(loop.rest.Resting());
    EXPECT_EQ(loop.skipped, 0);
    EXPECT_EQ(loop.timer.interval(), 101 * Tick);

    // What the filter lets through wakes it with the ticks counted.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &right);
    EXPECT_FALSE(loop.rest.Resting());
    EXPECT_EQ(loop.skipped, 40);
}

namespace {

// The window's game loop driven as its timer would drive it, on a clock the test turns: every
// timeout comes exactly when the timer is due.
class GameLoopRestTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Form().GameLoopRest().SetClock([this] { return now_; });
        Click(0);  // "Новая игра"
        Click(0);  // "Случайная карта"
        ASSERT_TRUE(Form().PlayInFront());
    }
    // Lets ms go by, with the loop's timer coming whenever it is due.
    void Run(qint64 ms)
    {
        const qint64 end = now_ + ms;
        while (now_ + Form().Timer1.interval() <= end) {
            now_ += Form().Timer1.interval();
            Form().GameLoopTick();
        }
        now_ = end;
    }
    // Runs the loop until the gun fires by itself; gives the time it took.
    qint64 UntilTheGunFires()
    {
        const qint64 start = now_;
        const int shots = Game.ShotsFired;
        while (Game.ShotsFired == shots && now_ - start < 60000) {
            now_ += Form().Timer1.interval();
            Form().GameLoopTick();
        }
        return now_ - start;
    }
    qint64 now_ = 0;
};

}  // namespace

// Resting changes nothing in when the gun fires by itself, only how often the loop wakes for it.
TEST_F(GameLoopRestTest, TheGunFiresByItselfWhenItWouldWithoutTheRest)
{
    int wakes = 0;
    const int shots = Game.ShotsFired;
    while (Game.ShotsFired == shots && now_ < 60000) {
        now_ += Form().Timer1.interval();
        Form().GameLoopTick();
        ++wakes;
    }
    EXPECT_EQ(now_, AutoFireInterval * Tick);
    EXPECT_LT(wakes, 40);
    EXPECT_TRUE(Game.ShotFlying());
    // A flying shot keeps the loop awake.
    for (int i = 0; i < 30 && Game.ShotFlying(); ++i) {
        now_ += Form().Timer1.interval();
        Form().GameLoopTick();
        EXPECT_FALSE(Form().GameLoopRest().Resting());
    }
}

// A key during the rest finds the tick count where the ticks would have left it, so that what it
// does to the count (the shot key starts it again) and the next shot's time are as without the rest.
TEST_F(GameLoopRestTest, AKeyInTheRestFindsTheTicksCounted)
{
    Run(40 * Tick);
    ASSERT_TRUE(Form().GameLoopRest().Resting());
    now_ += 60 * Tick + 7;
    QTest::keyClick(&Form(), Qt::Key_Down);
    EXPECT_FALSE(Form().GameLoopRest().Resting());
    EXPECT_EQ(Shell.AutoFireTicks, 100);
    EXPECT_EQ(Form().Timer1.interval(), Tick);
    EXPECT_EQ(UntilTheGunFires(), (AutoFireInterval - 100) * Tick);

    // The shot key fires at once and the count starts again from there.
    while (Game.ShotFlying() || !Game.FallingBalls.empty()) {
        now_ += Tick;
        Form().GameLoopTick();
    }
    Run(30 * Tick);
    ASSERT_TRUE(Form().GameLoopRest().Resting());
    const int shots = Game.ShotsFired;
    now_ += 3 * Tick;
    QTest::keyClick(&Form(), Qt::Key_Up);
    EXPECT_EQ(Game.ShotsFired, shots + 1);
    EXPECT_EQ(Shell.AutoFireTicks, 0);
}

// The arrows turn the gun and draw it themselves: a resting loop sleeps on through their presses and
// releases, and the gun fires by itself at the tick it would have.
TEST_F(GameLoopRestTest, TurnsOfTheGunLeaveTheLoopAsleepAndTheGunFiresOnTime)
{
    while (!Form().GameLoopRest().Resting() && now_ < 60000) {
        now_ += Tick;
        Form().GameLoopTick();
    }
    ASSERT_TRUE(Form().GameLoopRest().Resting());
    const qint64 restFrom = now_;
    const int due = Form().Timer1.interval();
    const double angle = Game.GunAngle;
    const Qt::Key turns[] = {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right, Qt::Key_Left};
    for (int i = 0; i < 4; ++i) {
        now_ = restFrom + (i + 1) * 7 * Tick + 5;
        QTest::keyClick(&Form(), turns[i]);
        EXPECT_TRUE(Form().GameLoopRest().Resting()) << i;
        EXPECT_EQ(Form().Timer1.interval(), due) << i;
    }
    EXPECT_NE(Game.GunAngle, angle);

    // The timer comes when it was due, and the gun fires then, as it would have without the turns.
    const int shots = Game.ShotsFired;
    now_ = restFrom + due;
    Form().GameLoopTick();
    EXPECT_EQ(Game.ShotsFired, shots + 1);
    EXPECT_EQ(now_, AutoFireInterval * Tick);
}

// Pausing stops the loop with the slept ticks counted; going on starts it at its own pace.
TEST_F(GameLoopRestTest, APauseCountsTheSleptTicksAndTheLoopGoesOnAtItsOwnPace)
{
    Run(30 * Tick);
    ASSERT_TRUE(Form().GameLoopRest().Resting());
    now_ += 20 * Tick;
    Form().FormKeyDown(TForm1::VkP);
    EXPECT_FALSE(Form().Timer1.isActive());
    EXPECT_EQ(Shell.AutoFireTicks, 50);
    now_ += 100000;
    Form().FormKeyDown(TForm1::VkP);
    EXPECT_TRUE(Form().Timer1.isActive());
    EXPECT_EQ(Form().Timer1.interval(), Tick);
    EXPECT_EQ(Shell.AutoFireTicks, 50);
}
