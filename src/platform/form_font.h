// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QFont>

// The font of the program's windows: Tahoma, 8 points at 96 dots per inch (where Tahoma is
// missing, the stand-in of UseGameFonts takes its place).
QFont FormFont();
