#include <algorithm>
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

// A play may not outlast this many game-loop ticks (about an hour at 19 ms).
constexpr int TickLimit = 200000;
constexpr int AutoFireTicks = 250;

// What must hold after every tick, whatever the player does.
std::string TickBroken()
{
    std::string broken = InvariantBroken();
    if (!broken.empty())
        return broken;
    if (Game.Score < 0)
        return "negative score";
    if (!Game.GroupList.empty())
        return "group list left behind";
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= FieldRows; ++row) {
            const tBall& cell = Game.Field[column][row];
            if (!cell.Present)
                continue;
            if (cell.Color < 0 || cell.Color >= ColorKinds)
                return "colour left marked at " + std::to_string(column) + "," + std::to_string(row);
            if (!InField(column, row))
                return "ball outside the field at " + std::to_string(column) + "," + std::to_string(row);
        }
    return {};
}

// Tries the loaded ball at a spread of angles on a copy of the play and turns
// the gun to the one that scores most; ties go to the first found.
void AimGreedily(std::mt19937& player)
{
    const GameDriveState saved = Game;
    double bestAngle = Game.GunAngle;
    int bestGain = -1000000;
    const int offset = std::uniform_int_distribution<int>(0, 14)(player);
    for (int angle = 10 + offset; angle <= 170; angle += 15) {
        Game.GunAngle = angle;
        Fire();
        while (Game.ShotFlying())
            GameStep();
        const int gain = Game.Score - saved.Score - 1000 * (saved.Chances - Game.Chances);
        if (gain > bestGain) {
            bestGain = gain;
            bestAngle = angle;
        }
        Game = saved;
    }
    if (bestAngle < Game.GunAngle)
        RotateGun(true, static_cast<int>(Game.GunAngle - bestAngle));
    else if (bestAngle > Game.GunAngle)
        RotateGun(false, static_cast<int>(bestAngle - Game.GunAngle));
}

// A player who turns the gun at random and fires now and then, on top of the
// game loop's automatic shot. Sometimes it fires again while a shot flies.
TEST(SoakTest, RandomPlaysEndAndKeepTheirCounts)
{
    ResetGame();
    SeededRandom engineRandom(20261215);
    SetRandomSource(&engineRandom);
    SetPlayView(nullptr);
    std::mt19937 player(4711);
    auto chance = [&player](int n) { return std::uniform_int_distribution<int>(0, n - 1)(player) == 0; };

    int won = 0;
    int lost = 0;
    int bestScore = 0;
    int longestPlay = 0;
    for (int play = 0; play < 200; ++play) {
        ASSERT_TRUE(NewGame(false, ""));
        // Every tenth play is aimed and starts from the top two rows only, so
        // that some plays are won.
        const bool greedy = play % 10 == 9;
        if (greedy)
            for (int column = 1; column <= FieldColumns; ++column)
                for (int row = 3; row <= FieldRows; ++row) {
                    tBall& cell = Game.Field[column][row];
                    if (cell.Present) {
                        cell.Present = false;
                        Game.CountOff(cell.Color);
                    }
                }
        int autoFire = 0;
        int ticks = 0;
        while (!Game.GameFinished && ticks < TickLimit) {
            if (chance(3))
                RotateGun(chance(2), std::uniform_int_distribution<int>(1, 40)(player));
            if (!Game.ShotFlying() ? chance(4) : chance(60)) {
                if (greedy && !Game.ShotFlying())
                    AimGreedily(player);
                autoFire = 0;
                Fire();
            }
            GameStep();
            if (autoFire + 1 == AutoFireTicks)
                Fire();
            autoFire = (autoFire + 1) % AutoFireTicks;
            FallStep();
            ++ticks;
            bestScore = std::max(bestScore, Game.Score);

            const std::string broken = TickBroken();
            ASSERT_EQ(broken, "") << "play " << play << ", tick " << ticks;
        }
        ASSERT_TRUE(Game.GameFinished) << "play " << play << " still running after " << ticks << " ticks";
        (Game.GameWon ? won : lost) += 1;
        longestPlay = std::max(longestPlay, ticks);
        EXPECT_EQ(Game.GameWon, Game.Chances > 0) << "play " << play;
        EXPECT_TRUE(Game.FallingBalls.empty());
    }
    // The bot really plays: balls burst, plays are won and chances run out.
    EXPECT_GT(bestScore, 0);
    EXPECT_GT(won, 0);
    EXPECT_GT(lost, 0);
    std::printf("won %d, lost %d, best score %d, longest play %d ticks\n", won, lost, bestScore, longestPlay);
    SetRandomSource(nullptr);
}

} // namespace
