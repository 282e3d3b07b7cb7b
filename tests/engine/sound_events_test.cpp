// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "support/recording_sounds.h"

namespace {

using Effect = SoundEffect;
using Played = RecordingSounds::Played;

// The fixture's play sounds into its RecordingSounds.
using SoundEventsTest = EngineTest;

TEST_F(SoundEventsTest, StraightShotIntoAnEmptyFieldLaunchesThenSticks)
{
    // The effects are checked twice, before and after the flight, so the launch has to sound when
    // the gun fires and not when the shot comes to rest.
    Shoot(90, 3);
    EXPECT_EQ(sounds.Effects(), (std::vector<Effect>{Effect::Launch}));
    FlyToRest();
    EXPECT_EQ(sounds.Effects(), (std::vector<Effect>{Effect::Launch, Effect::Stuck}));
}

TEST_F(SoundEventsTest, RefusedFireIsSilent)
{
    Shoot(90, 3);
    // The second Fire comes while the first shot still flies. The exact list comparison then rules
    // out a second launch and also a sound for the refusal.
    play.Fire();
    EXPECT_EQ(sounds.Effects(), (std::vector<Effect>{Effect::Launch}));
}

TEST_F(SoundEventsTest, EveryTurnAtAWallBounces)
{
    for (double angle : {90.0, 160.0, 20.0, 10.0}) {
        // Several shots share one test body, so the fixture is set up again and the record emptied
        // for each angle. Otherwise bounces of an earlier angle would be counted with this one's.
        SetUp();
        sounds.played.clear();
        Shoot(angle, 2);
        int turns = 0;
        double dx = Game.Shot.DX;
        while (Game.ShotFlying()) {
            play.GameStep();
            // Turns are counted from the shot's movement, not from the sounds: a step after which
            // DX differs from its last value adds 1. That gives the bounce count something
            // independent to be held against.
            turns += Game.Shot.DX != dx;
            dx = Game.Shot.DX;
        }
        int bounces = 0;
        for (Effect e : sounds.Effects())
            bounces += e == Effect::WallBounce;
        EXPECT_EQ(bounces, turns) << "angle " << angle;
        // Without this check an angle that never reached a wall would pass with 0 bounces for 0
        // turns. Only the straight shot at 90 may have none.
        EXPECT_EQ(bounces > 0, angle != 90) << "angle " << angle;
        EXPECT_EQ(sounds.Effects().front(), Effect::Launch) << "angle " << angle;
        EXPECT_EQ(sounds.Effects().back(), Effect::Stuck) << "angle " << angle;
    }
}

TEST_F(SoundEventsTest, BurstAndFallCarryTheirBallCounts)
{
    // The shot makes a three with the pair; the ball at (3, 2) hangs from (4, 1) only.
    Put(4, 1, 2);
    Put(5, 1, 2);
    Put(3, 2, 0);
    // This ball is out of the burst and stays on the field. If the field were emptied, MapWon
    // would follow, as in the test of the map's ends.
    Put(9, 1, 1);
    Shoot(90, 2);
    FlyToRest();
    // The pair and the shot make the 3 of the burst, and the one ball left hanging makes the 1 of
    // the fall. Launch and Stuck carry 0.
    EXPECT_EQ(sounds.played,
              (std::vector<Played>{
                  {Effect::Launch, 0}, {Effect::Stuck, 0}, {Effect::Burst, 3}, {Effect::Fall, 1}}));
}

TEST_F(SoundEventsTest, BiggerBurstIsPlayedWithItsSize)
{
    Put(2, 1, 2);
    Put(3, 1, 2);
    Put(4, 1, 2);
    Put(5, 1, 2);
    Put(9, 1, 1);
    Shoot(90, 2);
    FlyToRest();
    // Four balls in the row and the shot make 5. Looking at the last event also shows that no Fall
    // came after the burst.
    EXPECT_EQ(sounds.played.back(), (Played{Effect::Burst, 5}));
}

TEST_F(SoundEventsTest, QuietLandingWithoutBurstOrDropOnlySticks)
{
    Put(5, 1, 1);
    Shoot(90, 2);
    FlyToRest();
    EXPECT_EQ(sounds.Effects(), (std::vector<Effect>{Effect::Launch, Effect::Stuck}));
}

TEST_F(SoundEventsTest, TenthShotPushesDown)
{
    Put(1, 1, 4);
    // Nine shots are counted as already made, so the single shot below is the tenth and brings the
    // push down.
    Game.ShotsSinceShift = 9;
    Shoot(90, 1);
    FlyToRest();
    EXPECT_EQ(sounds.Effects(), (std::vector<Effect>{Effect::Launch, Effect::Stuck, Effect::PushDown}));
}

TEST_F(SoundEventsTest, PushDownIntoTheDangerRowsAlsoLosesAChance)
{
    Put(1, 1, 4);
    // This low ball is the only difference in setup from the test before, so the added LostChance
    // comes from it.
    Put(2, 15, 4);
    Game.ShotsSinceShift = 9;
    Shoot(90, 1);
    FlyToRest();
    EXPECT_EQ(sounds.Effects(),
              (std::vector<Effect>{Effect::Launch, Effect::Stuck, Effect::PushDown, Effect::LostChance}));
}

TEST_F(SoundEventsTest, AtTheDeepestShiftNothingMovesAndNothingSounds)
{
    Put(1, 1, 4);
    Game.CeilingShift = 14;
    sounds.played.clear();
    // PushDown is called directly, so no launch or landing can add a sound of its own.
    play.PushDown();
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(SoundEventsTest, LostShotLosesAChance)
{
    // The shot passes the low ball while below the field, then rests in its cell.
    Game.CeilingShift = 2;
    Put(5, 14, 4);
    Put(1, 1, 4);
    Shoot(90, 3);
    FlyToRest();
    // A lost shot has no Stuck in its list: LostChance takes the place of the landing sound.
    EXPECT_EQ(sounds.Effects(), (std::vector<Effect>{Effect::Launch, Effect::LostChance}));
}

TEST_F(SoundEventsTest, EndsOfAMapSoundOnceWhenDecided)
{
    // Won: the shot bursts the last two balls with chances left.
    Put(5, 1, 2);
    Put(6, 1, 2);
    Shoot(90, 2);
    FlyToRest();
    EXPECT_EQ(sounds.Effects(),
              (std::vector<Effect>{Effect::Launch, Effect::Stuck, Effect::Burst, Effect::MapWon}));
    // Further fall steps and another end test run on a play already decided. The count stays at
    // the 4 events listed above, so MapWon is not sounded again.
    for (int step = 0; step < 50; ++step)
        play.FallStep();
    play.EndOfPlayTest();
    EXPECT_EQ(sounds.played.size(), 4u);

    // Lost: the last chance goes with a lost shot.
    SetUp();
    sounds.played.clear();
    // With a single chance left, the lost shot uses it up, and MapLost must follow LostChance in
    // that order.
    Game.Chances = 1;
    Game.CeilingShift = 2;
    Put(5, 14, 4);
    Shoot(90, 3);
    FlyToRest();
    EXPECT_EQ(sounds.Effects(), (std::vector<Effect>{Effect::Launch, Effect::LostChance, Effect::MapLost}));
}

}  // namespace
