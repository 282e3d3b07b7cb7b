// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>

// "--version" and "--help" answer on the terminal and end the program before the application object or
// any window exists, so they work without a display. Like the game's other switches they match only as
// whole arguments in their exact case; the first of them on the command line decides.
std::optional<std::string> InfoSwitchAnswer(std::span<const char* const> arguments);

// Writes the answer and returns the program's exit status: 0, or 1 with a message on the error stream
// when the answer could not be written (a closed or full output).
int PrintInfoAnswer(const std::string& answer, std::FILE* out, std::FILE* err);
