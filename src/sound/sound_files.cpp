// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "sound/sound_files.h"

int BurstLevel(int balls)
{
    if (balls <= 3)
        return 0;
    return balls <= 5 ? 1 : 2;
}
