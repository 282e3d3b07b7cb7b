// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <initializer_list>
#include <string>

// The texts a player reads are written in Russian where they are made; the parts of the program
// without Qt hand them to the program's translator through PlayerText, which the translation tools
// read like Qt's translate(context, text). Without a translator every text stays as it is written.
using TextTranslator = std::string (*)(const char* context, const char* source);

// Set once by the program when it has chosen its language; nullptr puts the written texts back.
void SetTextTranslator(TextTranslator translator);
std::string PlayerText(const char* context, const char* source);

// The text with "%1".."%9" replaced by the values in order, in one pass, so that a value that itself
// holds "%2" (a file name may) stays as it is. A number without its value stays too.
std::string FillIn(const std::string& text, std::initializer_list<std::string> values);
