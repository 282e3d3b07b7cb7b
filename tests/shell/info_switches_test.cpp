// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/info_switches.h"
#include "shell/program_version.h"

namespace {

// Checks how an argument list is turned into a version or help text, or into no answer, and how
// such a text is written out with failures reported on a second stream. The choosing is tested on
// argument lists alone; the writing runs against temporary files and a device that refuses data.
// Both parts share this expected version text, whose final newline counts in the comparisons.
const std::string Version = std::string("orvanta ") + ProgramVersion + "\n";

// Matching is exact: another case, a single dash, an extra letter or a trailing space gives no
// answer, and a null entry is passed over.
TEST(InfoSwitchesTest, TheFirstWholeInfoSwitchDecidesAndOthersAreLeftToTheGame)
{
    struct Case {
        std::vector<const char*> arguments;
        const char* answer;  // "version", "help" or nullptr for none
    } cases[] = {
        {{}, nullptr},
        {{"-f", "-Qorvindel", "map.tsl"}, nullptr},
        {{"--version"}, "version"},
        {{"--help"}, "help"},
        {{"-F", "--version", "/f"}, "version"},
        {{"--help", "--version"}, "help"},
        {{"--version", "--help"}, "version"},
        {{nullptr, "--help"}, "help"},
        {{"--Version"}, nullptr},
        {{"-version"}, nullptr},
        {{"--versions"}, nullptr},
        {{"--help "}, nullptr},
        {{"-h"}, nullptr},
        {{"-v"}, nullptr},
        {{"/?"}, nullptr},
    };
    for (const Case& c : cases) {
        std::string shown;
        // Building a std::string from a null pointer is undefined, so the null entry gets a
        // printable substitute.
        for (const char* argument : c.arguments)
            shown += std::string(argument ? argument : "(null)") + " ";
        const std::optional<std::string> answer = InfoSwitchAnswer(c.arguments);
        if (c.answer == nullptr) {
            EXPECT_FALSE(answer.has_value()) << shown;
        } else if (std::string(c.answer) == "version") {
            EXPECT_EQ(answer, Version) << shown;
        } else {
            // Stops the test here, since the next check dereferences the optional.
            ASSERT_TRUE(answer.has_value()) << shown;
            // Searching backwards from position 0 can match only at the start, so 0 means the help
            // begins with this usage line.
            EXPECT_EQ(answer->rfind("Использование: orvanta [-f] [--lang=ru|en] [--help] [--version]\n", 0),
                      0u)
                << shown;
        }
    }
}

TEST(InfoSwitchesTest, HelpListsEverySwitchTheGameHasButTheHiddenOne)
{
    const std::string help = InfoSwitchAnswer(std::vector<const char*>{"--help"}).value();
    for (const char* line : {"  -f, -F, /f, /F  полноэкранный режим", "  --help ", "  --version ",
                             "Прочие аргументы не учитываются.\n"})
        EXPECT_NE(help.find(line), std::string::npos) << line;
    EXPECT_EQ(help.find("Qorvindel"), std::string::npos);
}

TEST(InfoSwitchesTest, AnAnswerThatCannotBeWrittenFailsWithTheReason)
{
    std::FILE* err = std::tmpfile();
    ASSERT_NE(err, nullptr);
    // Opening this Linux device succeeds but writing to it fails for lack of space. Stdio buffers
    // a short text, so the failure shows only once the stream is flushed, which must happen before
    // the result is returned.
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) {
        std::fclose(err);
        GTEST_SKIP() << "no /dev/full";
    }
    EXPECT_EQ(PrintInfoAnswer(Version, full, err), 1);
    std::fclose(full);
    // A stream just written to must be repositioned before it is read.
    std::rewind(err);
    // Zeroed, so if nothing was written the comparison sees an empty string.
    char message[256] = {};
    std::fgets(message, sizeof message, err);
    std::fclose(err);
    EXPECT_STREQ(message, "orvanta: не удалось вывести ответ: на диске нет места\n");

    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(PrintInfoAnswer(Version, out, stderr), 0);
    std::rewind(out);
    char written[64] = {};
    std::fgets(written, sizeof written, out);
    std::fclose(out);
    EXPECT_EQ(written, Version);
}

}  // namespace
