// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "shell_fixture.h"

#include "shell/pointer_aim.h"

namespace {

// A play in front of an active window, started by a click through both menus.
class AimTest : public ShellTest {
protected:
    void StartPlay()
    {
        Click(0);
        Click(0);
        ASSERT_TRUE(Form().PlayInFront());
    }
    // The pointer at a point of the client area, seen by the next cursor poll.
    void PointAt(QPoint client)
    {
        desktop_.cursor = Form().centralWidget()->mapToGlobal(client);
        Form().Timer2Timer();
    }
    void MoveBy(int dx)
    {
        desktop_.cursor += QPoint(dx, 0);
        Form().Timer2Timer();
    }
    QPoint Centre() const { return QPoint(165, 315); }
};

struct FreeCase {
    const char* name;
    bool canWarp;
    bool warpsTakeEffect;
};

class FreePointerTest : public AimTest, public ::testing::WithParamInterface<FreeCase> {};

// Where the pointer cannot be held, the gun follows the pointer's own movement: right turns right, left
// turns left, a still pointer turns nothing, and a pointer that leaves the window leaves the gun.
TEST_P(FreePointerTest, TheGunTurnsByThePointersOwnMovement)
{
    desktop_.canWarp = GetParam().canWarp;
    desktop_.warpsTakeEffect = GetParam().warpsTakeEffect;
    NewProgram();
    StartPlay();
    PointAt(Centre());
    ASSERT_EQ(Game.GunAngle, 90);
    MoveBy(10);
    EXPECT_EQ(Game.GunAngle, 100);
    for (int i = 0; i < 5; ++i)
        MoveBy(-1);
    EXPECT_EQ(Game.GunAngle, 95);
    // A still pointer, however many polls see it.
    for (int i = 0; i < 20; ++i)
        Form().Timer2Timer();
    EXPECT_EQ(Game.GunAngle, 95);
    // Out of the window to the right, polls there, and back in at another place.
    PointAt(QPoint(500, 315));
    Form().Timer2Timer();
    EXPECT_EQ(Game.GunAngle, 95);
    PointAt(QPoint(20, 100));
    EXPECT_EQ(Game.GunAngle, 95);
    MoveBy(-3);
    EXPECT_EQ(Game.GunAngle, 92);
    // The pointer is never moved by the window where moving it does nothing.
    EXPECT_NE(desktop_.cursor, Form().centralWidget()->mapToGlobal(Centre()));
}

INSTANTIATE_TEST_SUITE_P(Desktops, FreePointerTest,
                         ::testing::Values(FreeCase{"no_moves_at_all", false, false},
                                           FreeCase{"moves_that_do_nothing", true, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(AimTest, WhereMovesAreRefusedTheWindowStopsAskingForThem)
{
    desktop_.canWarp = false;
    NewProgram();
    StartPlay();
    PointAt(Centre());
    MoveBy(10);
    MoveBy(-4);
    EXPECT_EQ(Game.GunAngle, 96);
    EXPECT_EQ(desktop_.cursorMoves, 0);
}

struct StartCase {
    const char* name;
    QPoint pointer;  // in the client area at the first poll of the play
    int angle;       // the gun after it
};

class PlayStartTest : public AimTest, public ::testing::WithParamInterface<StartCase> {};

// The first poll of a play turns the gun only by a pointer over the picture: one beside the window (over
// the palette, after a key started the play) is just brought back to the middle.
TEST_P(PlayStartTest, OnlyAPointerOverThePictureAimsAtTheStart)
{
    Form();
    desktop_.cursor = Form().centralWidget()->mapToGlobal(GetParam().pointer);
    Click(0);
    Click(0);
    Form().Timer2Timer();
    EXPECT_EQ(Game.GunAngle, GetParam().angle);
    const QRect outer = Form().frameGeometry();
    EXPECT_EQ(desktop_.cursor, QPoint(outer.left() + outer.width() / 2, outer.top() + outer.height() / 2));
    // From there on the held pointer aims as before.
    desktop_.cursor += QPoint(4, 0);
    Form().Timer2Timer();
    EXPECT_EQ(Game.GunAngle, GetParam().angle + 4);
}

INSTANTIATE_TEST_SUITE_P(Pointers, PlayStartTest,
                         ::testing::Values(StartCase{"right_of_the_window", {700, 300}, 90},
                                           StartCase{"left_of_the_window", {-200, 300}, 90},
                                           StartCase{"below_the_window", {165, 900}, 90},
                                           StartCase{"over_the_picture", {175, 120}, 100}),
                         [](const auto& test) { return std::string(test.param.name); });

// The same after a play started from the editor by key, with the pointer over the palette.
TEST_F(AimTest, ATestPlayStartedFromThePaletteKeepsTheGunStraight)
{
    Click(1);
    ASSERT_TRUE(Form().Flags().EditorMode);
    Editor.EditorMouseDown(21, 53, true);
    Editor.EditorMouseUp(21, 53);
    desktop_.cursor = Form().frameGeometry().topRight() + QPoint(120, 60);
    Form().MenuItem(QStringLiteral("nTestPlay"))->trigger();
    ASSERT_TRUE(Form().PlayInFront());
    Form().Timer2Timer();
    EXPECT_EQ(Game.GunAngle, 90);
}

TEST(PointerAimTest, AHeldPointerTurnsByItsDistanceFromTheHoldPoint)
{
    PointerAim aim;
    const QRect picture(0, 0, 330, 630);
    const QPoint hold(165, 315);
    EXPECT_EQ(aim.Poll(hold, hold, picture), 0);
    EXPECT_FALSE(aim.WantsHold());
    EXPECT_EQ(aim.Poll(hold + QPoint(7, 3), hold, picture), 7);
    ASSERT_TRUE(aim.WantsHold());
    aim.Held(true);
    EXPECT_EQ(aim.Seen(), hold);
    EXPECT_EQ(aim.Poll(hold + QPoint(-2, 0), hold, picture), -2);
    // A refused move: from here the pointer is free, and counts from where it stayed.
    aim.Held(false);
    EXPECT_FALSE(aim.Holding());
    EXPECT_EQ(aim.Poll(hold + QPoint(-2, 0), hold, picture), 0);
    EXPECT_EQ(aim.Poll(hold + QPoint(1, 0), hold, picture), 3);
    EXPECT_FALSE(aim.WantsHold());
}

}  // namespace
