// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <gtest/gtest.h>

#include <filesystem>

#include "files/latest_writer.h"
#include "support/temp_folder.h"

namespace {

// A burst of contents ends with the last one on disk, whatever was skipped on the way; the folder
// is made for it.
TEST(LatestFileWriterTest, TheFileEndsWithTheLastContentGiven)
{
    TempFolder folder;
    LatestFileWriter writer(folder.File("a/b/copy"));
    for (std::uint8_t i = 0; i < 200; ++i)
        writer.Write(std::vector<std::uint8_t>(1000 + i, i));
    writer.Wait();
    EXPECT_EQ(folder.Read("a/b/copy"), std::vector<std::uint8_t>(1199, 199));
    writer.Remove();
    writer.Wait();
    EXPECT_FALSE(std::filesystem::exists(folder.File("a/b/copy")));
    writer.Write({7});
    writer.Remove();
    writer.Wait();
    EXPECT_FALSE(std::filesystem::exists(folder.File("a/b/copy")));
    EXPECT_EQ(writer.Failures(), 0);
}

// What cannot be written is counted and leaves the writer working.
TEST(LatestFileWriterTest, AFailedWriteIsCountedAndTheNextOneStillHappens)
{
    TempFolder folder;
    folder.Write("file", {1});
    {
        LatestFileWriter blocked(folder.File("file/copy"));
        blocked.Write({1, 2, 3});
        blocked.Wait();
        EXPECT_EQ(blocked.Failures(), 1);
        blocked.Remove();
        blocked.Wait();
    }
    LatestFileWriter writer(folder.File("copy"));
    writer.Write({1, 2, 3});
    writer.Wait();
    EXPECT_EQ(folder.Read("copy"), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(LatestFileWriterTest, AWriterEndsWithItsLastWriteDone)
{
    TempFolder folder;
    {
        LatestFileWriter writer(folder.File("copy"));
        writer.Write({4, 5});
    }
    EXPECT_EQ(folder.Read("copy"), (std::vector<std::uint8_t>{4, 5}));
}

// The owner learns how the last job went, and which kind failed, so that it can ask again.
TEST(LatestFileWriterTest, TheLastOutcomeSaysWhichKindOfJobFailed)
{
    bool writesFail = false;
    bool removalsFail = false;
    LatestFileWriter writer(
        [&](const std::vector<std::uint8_t>* data) { return data ? !writesFail : !removalsFail; });
    EXPECT_EQ(writer.LastOutcome(), LatestFileWriter::Outcome::None);
    struct Step {
        bool failWrites, failRemovals, remove;
        LatestFileWriter::Outcome outcome;
    };
    const Step steps[] = {
        {false, false, false, LatestFileWriter::Outcome::Done},
        {true, false, false, LatestFileWriter::Outcome::WriteFailed},
        {true, false, true, LatestFileWriter::Outcome::Done},
        {false, true, true, LatestFileWriter::Outcome::RemoveFailed},
        {false, true, false, LatestFileWriter::Outcome::Done},
    };
    for (const Step& step : steps) {
        writesFail = step.failWrites;
        removalsFail = step.failRemovals;
        if (step.remove)
            writer.Remove();
        else
            writer.Write({1});
        writer.Wait();
        EXPECT_EQ(writer.LastOutcome(), step.outcome);
    }
    EXPECT_EQ(writer.Failures(), 2);
}

}  // namespace
