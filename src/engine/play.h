// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <cstdint>
#include <string>

#include "engine/ball.h"
#include "engine/game_drive_state.h"
#include "engine/geometry.h"
#include "engine/play_view.h"
#include "engine/services.h"

// One play: its state and the operations of the rules on it. It draws, sounds, draws colours and
// shows messages only through the references it is given, so two plays never share anything.
class Play {
public:
    Play(PlayView& view, SoundSink& sounds, RandomSource& random, MessageSink& messages);
    Play(const Play&) = delete;
    Play& operator=(const Play&) = delete;

    // The play's state, for everything outside the rules to read.
    const GameDriveState& State() const { return Game; }

    // The shell's switches and the level bot's trials: the only changes made to the state from outside.
    void SetPaused(bool paused) { Game.Paused = paused; }
    void SetAimGuide(bool on) { Game.AimGuide = on; }
    // A tournament carries the score from one map into the next.
    void CarryScore(std::int32_t score) { Game.Score = score; }
    // A trial shot starts from a copy of another play's state, with the gun turned as it pleases.
    void RestoreState(const GameDriveState& state) { Game = state; }
    void SetGunAngle(double angle) { Game.GunAngle = angle; }

    // Sets up a play of a random map (fromFile false) or of a map file. Returns
    // false when the map file cannot be read or holds no ball at all: it is refused
    // with a message and must not be played. Balls outside the field are dropped.
    bool NewGame(bool fromFile, const std::string& fileName);
    // The same for a map held in memory, as a map file of that grid would start; an empty one is refused.
    bool NewGameOfGrid(const BallGrid& grid);

    // Draws a colour among those still in play and counts it.
    int DrawColor();

    void RotateGun(bool left, int step);
    void Fire();

    // Flight and landing.
    void GameStep();
    static void MoveShot(tBall& ball, int units);
    bool TouchesBall(int a, int b, int c, int r) const;
    void LoseShot();

    // Matching, support and falling balls.
    void CollectGroup(int column, int row);
    void BurstGroup();
    void MarkSupported();
    void DropUnsupported();
    void SetCellCentre(int column, int row);
    void AddFalling(const tBall& ball);
    void ClearFalling();
    void FallStep();

    // Push-down and the end of a play.
    // A chance is lost: 100 points off (never below 0), one chance less, the
    // ceiling back to the top and the count of shots towards a push-down restarted.
    void LoseChance();
    void PushDown();
    void EndOfPlayTest();

    PlayView& View() { return view_; }
    SoundSink& Sounds() { return sounds_; }
    RandomSource& Random() { return random_; }
    MessageSink& Messages() { return messages_; }

private:
    // Starting a play.
    void ResetPlay();
    void RefusePlay();
    void TakeMapField();
    bool LoadGun(bool namedMap, const std::string& fileName);

    // Flight.
    bool ReachedCeiling() const;
    bool ComesToRest(CellPos here, CellPos ahead) const;
    void PlaceShot(CellPos cell);

    // Matching and support.
    void Visit(int c, int r);
    void Spread(int c, int r);
    void RemoveToFalling(int column, int row);

    // Push-down.
    bool AnyBallFrom(int firstRow) const;
    void ClearRowsFrom(int firstRow);

    // Tests and benchmarks set positions up cell by cell through a PlayAccess of their own.
    friend struct PlayAccess;

    GameDriveState Game;
    PlayView& view_;
    SoundSink& sounds_;
    RandomSource& random_;
    MessageSink& messages_;
};
