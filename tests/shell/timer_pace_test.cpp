// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <QMouseEvent>
#include <QTest>

#include "shell_fixture.h"

namespace {

constexpr int OwnInterval = 20;
constexpr int RestInterval = 250;

// How each screen is brought in front from the main menu.
struct PaceCase {
    const char* screen;
    std::vector<int> clicks;
    int restInterval;  // a play's cursor timer rests longer: only input changes anything there
};

class TimerPaceTest : public ShellTest, public ::testing::WithParamInterface<PaceCase> {
protected:
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            Form().Timer2Timer();
    }
};

}  // namespace

// The cursor timer slows down once its ticks see nothing change, and is back at its own pace with the
// first sign of input: a cursor found elsewhere by the poll, or a mouse event anywhere in the program.
TEST_P(TimerPaceTest, TheCursorTimerRestsAtRestAndWakesOnInput)
{
    for (int index : GetParam().clicks)
        Click(index);
    const QPoint inside = Form().centralWidget()->mapToGlobal(QPoint(165, 300));
    desktop_.cursor = inside;
    Ticks(3);
    EXPECT_EQ(Form().Timer2.interval(), OwnInterval);
    Ticks(30);
    EXPECT_EQ(Form().Timer2.interval(), GetParam().restInterval);

    // The poll finds the cursor moved.
    desktop_.cursor = inside + QPoint(7, 0);
    Ticks(1);
    EXPECT_EQ(Form().Timer2.interval(), OwnInterval);

    // A mouse event wakes it before any tick.
    Ticks(40);
    ASSERT_EQ(Form().Timer2.interval(), GetParam().restInterval);
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(inside), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(Form().centralWidget(), &move);
    EXPECT_EQ(Form().Timer2.interval(), OwnInterval);
}

INSTANTIATE_TEST_SUITE_P(Screens, TimerPaceTest,
                         ::testing::Values(PaceCase{"menu", {}, RestInterval}, PaceCase{"play", {0, 0}, 1000},
                                           PaceCase{"editor", {1}, RestInterval}),
                         [](const auto& test) { return std::string(test.param.screen); });

class TimerPaceWindowTest : public ShellTest {};

// A key brings the timer back too, and so does the end of a play that the game loop decides.
TEST_F(TimerPaceWindowTest, AKeyWakesTheRestingCursorTimer)
{
    desktop_.cursor = Form().centralWidget()->mapToGlobal(QPoint(5, 5));
    for (int i = 0; i < 40; ++i)
        Form().Timer2Timer();
    ASSERT_EQ(Form().Timer2.interval(), RestInterval);
    QTest::keyClick(&Form(), Qt::Key_Down);
    EXPECT_EQ(Form().Timer2.interval(), OwnInterval);
}

// In a play the keys turn the gun and fire, and the cursor's timer watches only the cursor: it rests on
// through them, and the mouse still wakes it.
TEST_F(TimerPaceWindowTest, KeysInAPlayLeaveTheRestingCursorTimerAtRest)
{
    Click(0);  // "Новая игра"
    Click(0);  // "Случайная карта"
    ASSERT_TRUE(Form().PlayInFront());
    const QPoint inside = Form().centralWidget()->mapToGlobal(QPoint(165, 300));
    desktop_.cursor = inside;
    for (int i = 0; i < 40; ++i)
        Form().Timer2Timer();
    ASSERT_EQ(Form().Timer2.interval(), 1000);
    const double angle = Game.GunAngle;
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Up})
        QTest::keyClick(&Form(), key);
    EXPECT_EQ(Game.GunAngle, angle);
    EXPECT_TRUE(Game.ShotFlying());
    EXPECT_EQ(Form().Timer2.interval(), 1000);

    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(inside), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(Form().centralWidget(), &move);
    EXPECT_EQ(Form().Timer2.interval(), OwnInterval);
}
