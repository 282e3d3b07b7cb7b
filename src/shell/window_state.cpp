// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "shell/window_state.h"

// Matches each argument exactly and only ever sets flags, so order and repeats do not matter,
// unknown arguments are ignored and absent switches keep their state.
void ParseCommandLine(const QStringList& arguments, WindowState& state)
{
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("/f") || argument == QLatin1String("/F") ||
            argument == QLatin1String("-f") || argument == QLatin1String("-F"))
            state.FullScreen = true;
        if (argument == QLatin1String("-Qorvindel"))
            state.AimGuideSwitch = true;
    }
}
