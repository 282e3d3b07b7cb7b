// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include "engine/play.h"

// A play's state to write, for tests and benchmarks that set positions up cell by cell. The program
// itself changes a play only through the play's own operations and setters.
struct PlayAccess {
    static GameDriveState& Game(Play& play) { return play.Game; }
};
