// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

// The windows and pictures name "Tahoma". Where it is missing, a condensed sans
// face stands in: its widths are close enough for the captions to fit their buttons.
void UseGameFonts();
