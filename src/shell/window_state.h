// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QString>
#include <QStringList>

#include "shell/tournament_search.h"

inline const QString NoMapName = QStringLiteral("*noname*");
// The application title: task-bar text and the caption of plain messages.
inline const QString AppTitle = QStringLiteral("Orvanta");

// Game-loop ticks from one shot to the next that the gun fires by itself.
constexpr int AutoFireInterval = 250;

// The main window's switches and counters: what the input handlers do with a key or a click.
// Which screen is in front and the menu's highlight are ScreenFlow's (ScreenFlags, HoverItem); the name
// of the map in hand is EditorCommands' (MapFileName).
struct WindowState {
    bool FullScreen = false;
    bool AimGuideSwitch = false;
    int AutoFireTicks =
        0;  // game-loop ticks since the last shot; the gun fires by itself at AutoFireInterval
    TournamentSearchState TournamentSearch;
};

// Reads the switches of the command line (without the program path):
// "/f", "/F", "-f", "-F" for full screen and the hidden "-Qorvindel" for the aiming guide.
void ParseCommandLine(const QStringList& arguments, WindowState& state);
