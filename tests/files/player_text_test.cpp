// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "files/player_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the table for FillIn. The initializer_list does not own its strings; they live as
// long as the array that the braces initialise, so a row must not be copied out to outlast it.
struct FillCase {
    const char* text;
    std::initializer_list<std::string> values;
    const char* expected;
};

// The values go in once each, in one pass: a name that holds "%2" or "%1" is shown as it is.
TEST(FillInTest, PutsEachValueInItsPlaceOnce)
{
    const FillCase cases[] = {
        {"Файл карты %1 не читается: %2.",
         {"«a.tsl»", "нет доступа"},
         "Файл карты «a.tsl» не читается: нет доступа."},
        {"%2 before %1", {"one", "two"}, "two before one"},
        {"%1 and %1", {"x"}, "x and x"},
        {"name %1, reason %2", {"%2%1", "why"}, "name %2%1, reason why"},
        {"no value for %3", {"a"}, "no value for %3"},
        {"100% sure, %1", {"ok"}, "100% sure, ok"},
        {"ends with %", {"a"}, "ends with %"},
        {"%0 is no place", {"a"}, "%0 is no place"},
        {"В карте%1 нет", {""}, "В карте нет"},
    };
    // A place without a value stays in the text: "%3" with one value given, "%0", and a "%" at the
    // very end. An empty value is still a value, so "%1" then vanishes.
    for (const FillCase& c : cases)
        EXPECT_EQ(FillIn(c.text, c.values), c.expected) << c.text;
}

// Joins both arguments with a colon, so the result shows that the context reached the translator
// as well as the text.
std::string Shout(const char* context, const char* source) { return std::string(context) + ":" + source; }

TEST(PlayerTextTest, GoesThroughTheTranslatorWhileOneIsSetAndStaysAsWrittenOtherwise)
{
    EXPECT_EQ(PlayerText("MapFile", "Ошибка"), "Ошибка");
    SetTextTranslator(Shout);
    EXPECT_EQ(PlayerText("MapFile", "Ошибка"), "MapFile:Ошибка");
    // The translator outlives the call that sets it, so it is taken out again here; later
    // PlayerText calls would otherwise still go through Shout.
    SetTextTranslator(nullptr);
    EXPECT_EQ(PlayerText("MapFile", "Ошибка"), "Ошибка");
}

}  // namespace
