// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <string>

// A system error in the player's words, for the messages that say why a file failed.
std::string SystemReason(int error);
