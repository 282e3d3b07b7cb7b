// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include "dialogs/difficulty_worker.h"

// How the program's map check plays a seed, and where.
SeedPlay MapCheckPlay();
DifficultyWorker::Mode MapCheckMode();
