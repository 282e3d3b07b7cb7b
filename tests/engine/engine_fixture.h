// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <array>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/geometry.h"
#include "engine/play.h"
#include "play_invariants.h"
#include "support/play_access.h"
#include "support/recording_messages.h"
#include "support/recording_sounds.h"

// Remembers every drawing call, in order.
class RecordingView : public PlayView {
public:
    enum class Kind { Redraw, RestoreBuffer, Erase, DrawShot, GunBalls, Gun, RestoreGun, KeepField };
    struct Call {
        Kind kind;
        double x = 0;
        double y = 0;
        int color = -1;
    };

    void RedrawPlayScreen() override { calls.push_back({Kind::Redraw}); }
    void RestorePlayBuffer() override { calls.push_back({Kind::RestoreBuffer}); }
    void EraseBall(double x, double y) override { calls.push_back({Kind::Erase, x, y}); }
    void DrawShot(const tBall& ball) override
    {
        calls.push_back({Kind::DrawShot, ball.X, ball.Y, ball.Color});
    }
    void DrawGunBalls() override { calls.push_back({Kind::GunBalls}); }
    void DrawGun() override { calls.push_back({Kind::Gun}); }
    void RestoreGunSquare() override { calls.push_back({Kind::RestoreGun}); }
    void KeepFieldInBackground() override { calls.push_back({Kind::KeepField}); }

    std::vector<Kind> Kinds() const
    {
        std::vector<Kind> kinds;
        for (const Call& call : calls)
            kinds.push_back(call.kind);
        return kinds;
    }
    int Count(Kind kind) const
    {
        int n = 0;
        for (const Call& call : calls)
            n += call.kind == kind;
        return n;
    }

    std::vector<Call> calls;
};

// A play set up cell by cell: an empty field, three chances, both gun balls of
// colour 0, a recording view and recording sounds. Every ball put in is counted, so
// the colour counts hold from the start. SetUp may run again inside a test for a
// fresh field.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Game = GameDriveState{};
        view.calls.clear();
        Game.Chances = 3;
        Game.GunAngle = 90;
        Game.MoveUnits = 11;
        Game.LoadedColor = 0;
        Game.NextColor = 0;
        Game.ColorCount[0] = 2;
    }

    void Put(int column, int row, int color)
    {
        tBall& cell = Game.Field[column][row];
        cell.Present = true;
        cell.Color = color;
        cell.Linked = false;
        Game.ColorCount[color] += 1;
    }

    // Fires a ball of the given colour at the given angle through the real Fire.
    void Shoot(double angle, int color)
    {
        Game.ColorCount[Game.LoadedColor] -= 1;
        Game.LoadedColor = color;
        Game.ColorCount[color] += 1;
        Game.GunAngle = angle;
        play.Fire();
    }

    // Steps the shot until it is placed or lost; gives the number of steps.
    int FlyToRest()
    {
        int steps = 0;
        while (Game.ShotFlying() && steps < 1000) {
            play.GameStep();
            ++steps;
        }
        return steps;
    }

    RecordingView view;
    SeededRandom random{2024};
    RecordingSounds sounds;
    RecordingMessages messages;
    Play play{view, sounds, random, messages};
    GameDriveState& Game = PlayAccess::Game(play);
};
