// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "engine/play.h"
#include "engine/geometry.h"
#include "engine/map_file.h"
#include "files/player_text.h"

// Game.Field holds a map as read: clears what a map does not hold and counts the colours.
void Play::TakeMapField()
{
    for (int column = 1; column <= FieldColumns; ++column) {
        Game.Field[column][16].Present = false;
        Game.Field[column][16].Linked = false;
        for (int row = 1; row <= StoredRows; ++row) {
            tBall& cell = Game.Field[column][row];
            cell.Linked = false;
            // A map may hold a ball beyond the right wall of a short row: no shot could reach it.
            if (!InField(column, row, 0))
                cell.Present = false;
            if (cell.Present)
                Game.ColorCount[cell.Color] += 1;
        }
    }
}

// Refuses an empty map, else loads the gun. A map from a file is named in the message.
bool Play::LoadGun(bool namedMap, const std::string& fileName)
{
    if (Game.ColorTotal() == 0) {
        // Nothing to shoot at and nothing to load: the play is refused.
        // In a tournament of many maps the message has to say which one.
        const std::string name =
            namedMap ? " «" + std::filesystem::path(fileName).filename().string() + "»" : std::string();
        Messages().ShowMessage(
            FillIn(PlayerText("NewGame", "В карте%1 нет ни одного шарика, играть на ней нельзя."), {name}),
            PlayerText("NewGame", "Ошибка"));
        RefusePlay();
        return false;
    }

    Game.NextColor = DrawColor();
    Game.LoadedColor = DrawColor();
    View().RestorePlayBuffer();
    return true;
}

bool Play::NewGame(bool fromFile, const std::string& fileName)
{
    ResetPlay();
    if (fromFile) {
        // ReadMap has said why; the grid still holds the last play, which is not this map.
        if (!ReadMap(Game.Field, fileName, Messages())) {
            RefusePlay();
            return false;
        }
        TakeMapField();
    } else {
        for (int column = 1; column <= FieldColumns; ++column) {
            for (int row = 1; row <= FieldRows; ++row) {
                tBall& cell = Game.Field[column][row];
                cell.Linked = false;
                if (row <= 7 && InField(column, row, 0)) {
                    cell.Present = true;
                    cell.Color = Random().Next(ColorKinds);
                    Game.ColorCount[cell.Color] += 1;
                } else {
                    cell.Present = false;
                }
            }
        }
    }
    return LoadGun(fromFile, fileName);
}

bool Play::NewGameOfGrid(const BallGrid& grid)
{
    ResetPlay();
    Game.Field = grid;
    // A grid in memory may hold what a map file could not: colours it names no count for.
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= StoredRows; ++row) {
            tBall& cell = Game.Field[column][row];
            if (cell.Present && !IsBallColor(cell.Color))
                cell.Present = false;
        }
    TakeMapField();
    return LoadGun(false, std::string());
}

void Play::RotateGun(bool left, int step)
{
    if (!left) {
        Game.GunAngle += step;
        if (Game.GunAngle > 170)
            Game.GunAngle = 170;
    } else if (Game.GunAngle - step >= 10) {
        Game.GunAngle -= step;
    }
    View().RestoreGunSquare();
    if (!Game.GameFinished) {
        View().DrawGunBalls();
        View().DrawGun();
    }
}

void Play::Fire()
{
    if (Game.Shot.Present || Game.GameFinishing) {
        Game.MoveUnits = 15;
        return;
    }
    Game.Shot.DX = -std::cos(Game.GunAngle * std::numbers::pi / 180.0);
    Game.Shot.DY = -std::sin(Game.GunAngle * std::numbers::pi / 180.0);
    Game.Shot.Present = true;
    Game.Shot.X = LaunchX;
    Game.Shot.Y = LaunchY;
    Game.Shot.Color = Game.LoadedColor;
    Game.Shot.Linked = false;
    Game.LoadedColor = Game.NextColor;
    Game.NextColor = DrawColor();
    Game.MoveUnits = 11;
    Game.ShotsFired += 1;
    Sounds().Play(SoundEffect::Launch, 0);
}
