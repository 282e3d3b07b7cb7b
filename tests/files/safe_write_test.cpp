// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "files/safe_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>

#include "support/file_size_limit.h"
#include "support/permissions.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Stage = ReplaceOutcome::Stage;

// Old and New share no byte value and differ in length, so a file that was only partly replaced
// matches neither.
const std::vector<std::uint8_t> Old{1, 2, 3};
const std::vector<std::uint8_t> New{9, 8, 7, 6, 5};

// Hands the vector on as pointer and size. For an empty vector the size is 0 and data() may be
// null, so ReplaceFile has to cope with that pair.
ReplaceOutcome Replace(const std::string& path, const std::vector<std::uint8_t>& data)
{
    return ReplaceFile(path, data.data(), data.size());
}

// stat follows links, so for a link this is the mode of the file behind it. The mask drops the
// file type and keeps the permission bits with setuid, setgid and sticky: 0100644 becomes 0644.
mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives the entries in no fixed order, so they are sorted to be comparable
    // with a list. Hidden names are among them too, so a leftover temporary file would show up in
    // the comparison.
    std::sort(names.begin(), names.end());
    return names;
}

// Sets the umask for one block. The umask belongs to the whole process, so the destructor puts the
// old one back, also when a failed ASSERT leaves the block early; later tests would otherwise
// create files under the wrong mask.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : previous_(::umask(mask)) {}
    ~UmaskScope() { ::umask(previous_); }

private:
    mode_t previous_;
};

class KeptMode : public testing::TestWithParam<mode_t> {};

// Runs once for each mode below. A file newly created under the umask would not do: with 022, a
// mode of 0664 would come out as 0644, so the old file's mode has to be carried over to the new
// one.
TEST_P(KeptMode, AReplacedFileKeepsItsPermissions)
{
    TempFolder folder;
    folder.Write("map.tsl", Old);
    ::chmod(folder.File("map.tsl").c_str(), GetParam());
    ASSERT_TRUE(Replace(folder.File("map.tsl"), New));
    EXPECT_EQ(folder.Read("map.tsl"), New);
    EXPECT_EQ(ModeOf(folder.File("map.tsl")), GetParam());
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"map.tsl"});
}

INSTANTIATE_TEST_SUITE_P(Modes, KeptMode, testing::Values(0600, 0640, 0644, 0664, 0755));

// With no old file to take a mode from, the umask decides: 0666 without the bits of 022 is 0644,
// and without those of 077 it is 0600.
TEST(ReplaceFileTest, ANewFileGetsThePermissionsTheUmaskAllows)
{
    TempFolder folder;
    {
        UmaskScope mask(022);
        ASSERT_TRUE(Replace(folder.File("open.hs"), New));
    }
    {
        UmaskScope mask(077);
        ASSERT_TRUE(Replace(folder.File("private.hs"), New));
    }
    EXPECT_EQ(ModeOf(folder.File("open.hs")), 0644u);
    EXPECT_EQ(ModeOf(folder.File("private.hs")), 0600u);
    EXPECT_EQ(folder.Read("open.hs"), New);
}

// The folder stays writable, and on POSIX that alone allows a rename over a file of mode 0444. The
// refusal therefore has to come from the target's own permissions, before anything is created.
TEST(ReplaceFileTest, AWriteProtectedFileIsNotReplaced)
{
    // A process with root's privileges may write despite the mode bits, and the refusal expected
    // below would then not come.
    if (!PermissionsBind())
        GTEST_SKIP() << "file permissions do not bind this process";
    TempFolder folder;
    folder.Write("ro.tsl", Old);
    ::chmod(folder.File("ro.tsl").c_str(), 0444);
    const ReplaceOutcome outcome = Replace(folder.File("ro.tsl"), New);
    EXPECT_EQ(outcome.stage, Stage::NotCreated);
    EXPECT_EQ(outcome.reason, "нет доступа");
    EXPECT_EQ(folder.Read("ro.tsl"), Old);
    EXPECT_EQ(ModeOf(folder.File("ro.tsl")), 0444u);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"ro.tsl"});
}

TEST(ReplaceFileTest, AReadOnlyFolderCreatesNothing)
{
    if (!PermissionsBind())
        GTEST_SKIP() << "file permissions do not bind this process";
    TempFolder folder;
    folder.Write("game.hs", Old);
    // Read and execute let the folder be listed and its file be reached, but without write no new
    // name can be made in it. The file itself is still writable, so this also shows that the old
    // content is not overwritten in place.
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    const ReplaceOutcome outcome = Replace(folder.File("game.hs"), New);
    // The rights come back before the checks, so that the folder can be cleaned up whatever their
    // result.
    fs::permissions(folder.Path(), fs::perms::owner_all);
    EXPECT_EQ(outcome.stage, Stage::NotCreated);
    EXPECT_EQ(folder.Read("game.hs"), Old);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"game.hs"});
}

// A folder under the target's name must be refused at the first stage and stay a folder, with no
// temporary file beside it.
TEST(ReplaceFileTest, WhatIsNotAFileIsNotReplaced)
{
    TempFolder folder;
    fs::create_directory(folder.File("maps"));
    const ReplaceOutcome outcome = Replace(folder.File("maps"), New);
    EXPECT_EQ(outcome.stage, Stage::NotCreated);
    EXPECT_TRUE(fs::is_directory(folder.File("maps")));
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"maps"});
}

TEST(ReplaceFileTest, AMissingFolderIsReportedWithTheReason)
{
    TempFolder folder;
    const ReplaceOutcome outcome = Replace(folder.File("no/such/folder/x.tsl"), New);
    EXPECT_EQ(outcome.stage, Stage::NotCreated);
    EXPECT_EQ(outcome.reason, "нет такого файла или папки");
    // The missing parents are not made on the way: the temporary folder is as empty as before the
    // call.
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST(ReplaceFileTest, AWriteCutShortKeepsTheOldFileAndLeavesNoPiece)
{
    TempFolder folder;
    folder.Write("game.hs", Old);
    const std::vector<std::uint8_t> big(64 * 1024, 0x5a);
    ReplaceOutcome outcome;
    {
        // 65536 bytes meet a limit of 1000, so the file can be created but not finished, which
        // gives NotWritten and not NotCreated. The limit ends with the block, before the checks.
        FileSizeLimit limit(1000);
        outcome = Replace(folder.File("game.hs"), big);
    }
    EXPECT_EQ(outcome.stage, Stage::NotWritten);
    EXPECT_EQ(outcome.reason, "файл слишком велик");
    EXPECT_EQ(folder.Read("game.hs"), Old);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"game.hs"});
}

// A rename onto the link's own name would put a plain file in place of the link. The link has to
// be resolved first and the replacement made where its target is, with that file's mode of 0640
// kept.
TEST(ReplaceFileTest, ALinkStaysALinkAndItsFileIsReplaced)
{
    TempFolder folder;
    fs::create_directory(folder.File("real"));
    folder.Write("real/level.tsl", Old);
    ::chmod(folder.File("real/level.tsl").c_str(), 0640);
    // The link's text is relative, so it is resolved from the folder that holds the link, not from
    // the working directory.
    fs::create_symlink("real/level.tsl", folder.File("level.tsl"));
    ASSERT_TRUE(Replace(folder.File("level.tsl"), New));
    EXPECT_TRUE(fs::is_symlink(folder.File("level.tsl")));
    EXPECT_EQ(folder.Read("real/level.tsl"), New);
    EXPECT_EQ(ModeOf(folder.File("real/level.tsl")), 0640u);
}

TEST(ReplaceFileTest, NamesUpToTheSystemsLimitAreWrittenNewAndOver)
{
    // The temporary file's name must not grow with the target's: 255 bytes is the limit of a name.
    for (const std::size_t length : {249u, 250u, 254u, 255u}) {
        TempFolder folder;
        // The extension takes 4 bytes, so 255 gives 251 letters and ".tsl", exactly the full
        // length.
        const std::string name = std::string(length - 4, 'a') + ".tsl";
        ASSERT_TRUE(Replace(folder.File(name), Old)) << length;
        // The first call found no file of this name and the second finds one, so both ways through
        // the replacement are tried at each length.
        ASSERT_TRUE(Replace(folder.File(name), New)) << length;
        EXPECT_EQ(folder.Read(name), New);
        EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{name});
    }
}

TEST(ReplaceFileTest, AnEmptyFileCanBeWritten)
{
    TempFolder folder;
    folder.Write("game.hs", Old);
    ASSERT_TRUE(Replace(folder.File("game.hs"), {}));
    EXPECT_TRUE(folder.Read("game.hs").empty());
}

}  // namespace

// Data made while it is written arrives whole and in order; data that cannot be made, or a disk that
// fills part-way, leaves the old file as it was and no piece of the new one.
TEST(ReplaceFileTest, DataMadeWhileWrittenIsWholeOrNotThereAtAll)
{
    TempFolder folder;
    folder.Write("gun.bmp", Old);
    const std::vector<std::uint8_t> part(40 * 1024, 0x3c);
    // Builds a data maker that puts the part count times and then reports madeWhole. It returns
    // false as soon as put does. The part is held by reference, so it must outlive the maker.
    auto parts = [&](int count, bool madeWhole) {
        return [&part, count, madeWhole](const ReplacementPart& put) {
            for (int i = 0; i < count; ++i)
                if (!put(part.data(), part.size()))
                    return false;
            return madeWhole;
        };
    };
    ASSERT_TRUE(ReplaceFileWith(folder.File("gun.bmp"), parts(3, true)));
    EXPECT_EQ(folder.Read("gun.bmp").size(), 3 * part.size());

    folder.Write("gun.bmp", Old);
    // Both parts are accepted here and only the maker's final false stops the replacement. A
    // reason must be given all the same, though no system call has failed.
    const ReplaceOutcome unmade = ReplaceFileWith(folder.File("gun.bmp"), parts(2, false));
    EXPECT_EQ(unmade.stage, Stage::NotWritten);
    EXPECT_FALSE(unmade.reason.empty());
    EXPECT_EQ(folder.Read("gun.bmp"), Old);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"gun.bmp"});

    ReplaceOutcome cut;
    int partsTaken = 0;
    {
        // The first part of 40960 bytes fits under the limit of 51200; the second would reach
        // 81920, so its put returns false.
        FileSizeLimit limit(50 * 1024);
        cut = ReplaceFileWith(folder.File("gun.bmp"), [&](const ReplacementPart& put) {
            // partsTaken goes up in the loop's step, which is reached only after a successful put.
            // The failed second part is therefore not counted.
            for (int i = 0; i < 5; ++i, ++partsTaken)
                if (!put(part.data(), part.size()))
                    return false;
            return true;
        });
    }
    EXPECT_EQ(cut.stage, Stage::NotWritten);
    EXPECT_EQ(cut.reason, "файл слишком велик");
    EXPECT_EQ(partsTaken, 1);  // the writer stops at the first failure
    EXPECT_EQ(folder.Read("gun.bmp"), Old);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"gun.bmp"});
}
