// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "platform/data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Runs a test in a fresh current folder, with the installed data folder pointed at a second one.
class DataFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(current.isValid() && installed.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(current.path());
        folders = DataFolders(installed.path());
    }
    void TearDown() override
    {
        QDir::setCurrent(previous);
        for (const QTemporaryDir* dir : {&current, &installed})
            QFile::setPermissions(dir->path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    static void Touch(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    static void MakeReadOnly(const QString& folder)
    {
        ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }

    QTemporaryDir current;
    QTemporaryDir installed;
    QString previous;
    DataFolders folders;  // the installed data folder the functions are given
};

// Sets an environment variable for one test and puts the old value back.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const QByteArray& value) : name_(name)
    {
        if (qEnvironmentVariableIsSet(name))
            old_ = qgetenv(name);
        qputenv(name, value);
    }
    ~EnvironmentValue()
    {
        if (old_)
            qputenv(name_, *old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    std::optional<QByteArray> old_;
};

struct LookupCase {
    const char* name;
    bool inCurrent;
    bool inInstalled;
    bool expectInstalled;
};
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class DataFileLookup : public DataFilesTest, public testing::WithParamInterface<LookupCase> {};

TEST_P(DataFileLookup, TheCurrentFolderComesFirstThenTheInstalledData)
{
    const LookupCase& c = GetParam();
    if (c.inCurrent)
        Touch(QStringLiteral("new.bmp"));
    if (c.inInstalled)
        Touch(installed.filePath(QStringLiteral("new.bmp")));
    const QString expected =
        c.expectInstalled ? installed.filePath(QStringLiteral("new.bmp")) : QStringLiteral("new.bmp");
    EXPECT_EQ(DataFilePath(folders, QStringLiteral("new.bmp")), expected);
}

const LookupCase lookupCases[] = {
    {"InBoth", true, true, false},
    {"OnlyInCurrent", true, false, false},
    {"OnlyInstalled", false, true, true},
    // Missing everywhere: the plain name, so that the message about it names the file.
    {"Nowhere", false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, DataFileLookup, testing::ValuesIn(lookupCases),
                         [](const testing::TestParamInfo<LookupCase>& test) { return test.param.name; });

TEST_F(DataFilesTest, AFolderOfTheFileNameInTheDataFolderIsNoFile)
{
    ASSERT_TRUE(QDir(installed.path()).mkdir(QStringLiteral("gun.bmp")));
    EXPECT_EQ(DataFilePath(folders, QStringLiteral("gun.bmp")), QStringLiteral("gun.bmp"));
}

TEST_F(DataFilesTest, AFolderOfFilesIsTakenWholeFromTheCurrentFolderFirst)
{
    const QString installedSounds = installed.filePath(QStringLiteral("sounds"));
    EXPECT_EQ(DataFolderPath(folders, QStringLiteral("sounds")), QStringLiteral("sounds"));
    Touch(installedSounds);
    EXPECT_EQ(DataFolderPath(folders, QStringLiteral("sounds")),
              QStringLiteral("sounds"));  // a file is no folder
    ASSERT_TRUE(QFile::remove(installedSounds));
    ASSERT_TRUE(QDir(installed.path()).mkdir(QStringLiteral("sounds")));
    EXPECT_EQ(DataFolderPath(folders, QStringLiteral("sounds")), installedSounds);
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("sounds")));
    EXPECT_EQ(DataFolderPath(folders, QStringLiteral("sounds")), QStringLiteral("sounds"));
}

TEST_F(DataFilesTest, InstalledMapsAreThePlainMapFilesInNameOrder)
{
    QDir dir(installed.path());
    for (const char* name : {"level2.tsl", "level10.tsl", "level1.tsl", ".hidden.tsl", "notes.txt"})
        Touch(dir.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(dir.mkdir(QStringLiteral("folder.tsl")));
    EXPECT_EQ(
        InstalledMaps(folders),
        QStringList({dir.filePath(QStringLiteral("level1.tsl")), dir.filePath(QStringLiteral("level10.tsl")),
                     dir.filePath(QStringLiteral("level2.tsl"))}));

    folders = DataFolders(dir.filePath(QStringLiteral("no-such-folder")));
    EXPECT_TRUE(InstalledMaps(folders).isEmpty());
}

TEST_F(DataFilesTest, TheRealDataFolderLiesBesideTheProgram)
{
    EXPECT_EQ(DataFolders::OfProgram().Installed(), DataFolderBeside(QCoreApplication::applicationDirPath()));
    // Found relative to the program, whatever folder it was moved to.
    const QString a = DataFolderBeside(QStringLiteral("/one/bin"));
    const QString b = DataFolderBeside(QStringLiteral("/two/bin"));
    EXPECT_TRUE(QDir::isAbsolutePath(a));
    EXPECT_EQ(QDir(QStringLiteral("/one/bin")).relativeFilePath(a),
              QDir(QStringLiteral("/two/bin")).relativeFilePath(b));
}

TEST_F(DataFilesTest, CreatingFilesIsProbedAndTheProbeLeavesNothing)
{
    EXPECT_TRUE(CanCreateFilesIn(current.path()));
    EXPECT_FALSE(CanCreateFilesIn(current.filePath(QStringLiteral("no-such-folder"))));
    Touch(QStringLiteral("plain-file"));
    EXPECT_FALSE(CanCreateFilesIn(current.filePath(QStringLiteral("plain-file"))));
    EXPECT_FALSE(CanCreateFilesIn(QString()));

    // A read-only folder takes no file, unless this user may write anywhere: the probe tells.
    MakeReadOnly(installed.path());
    QFile attempt(installed.filePath(QStringLiteral("attempt")));
    const bool writable = attempt.open(QIODevice::WriteOnly);
    if (writable)
        attempt.remove();
    EXPECT_EQ(CanCreateFilesIn(installed.path()), writable);

    EXPECT_EQ(QDir(current.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("plain-file")});
    EXPECT_TRUE(QDir(installed.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(DataFilesTest, APortableGameSavesMapsInTheCurrentFolderThenDocumentsThenHome)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    EnvironmentValue homeValue("HOME", QFile::encodeName(home.path()));
    const QString config = home.filePath(QStringLiteral(".config"));
    EnvironmentValue configValue("XDG_CONFIG_HOME", QFile::encodeName(config));
    EnvironmentValue dataValue("XDG_DATA_HOME",
                               QFile::encodeName(home.filePath(QStringLiteral(".local/share"))));
    folders = DataFolders(installed.filePath(QStringLiteral("no-such-folder")));
    EXPECT_FALSE(InstalledGame(folders));

    EXPECT_EQ(PlayerMapFolder(folders), QDir::currentPath());

    MakeReadOnly(current.path());
    if (CanCreateFilesIn(current.path()))
        GTEST_SKIP() << "this user may write into read-only folders";
    EXPECT_EQ(PlayerMapFolder(folders), home.path());
    const QString documents = home.filePath(QStringLiteral("Documents"));
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(PlayerMapFolder(folders), documents);
    MakeReadOnly(documents);
    EXPECT_EQ(PlayerMapFolder(folders), home.path());
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral(".local"))));
}

// An installed game runs its tournament over the folder it was started in (its levels, when started
// from the desktop's menu); the maps a player saves go to a folder of their own, made when needed,
// and never join it. Where that folder cannot be made, the portable rule stands.
TEST_F(DataFilesTest, AnInstalledGameSavesMapsInThePlayersOwnMapsFolder)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    EnvironmentValue homeValue("HOME", QFile::encodeName(home.path()));
    const QString dataHome = home.filePath(QStringLiteral(".local/share"));
    EnvironmentValue dataValue("XDG_DATA_HOME", QFile::encodeName(dataHome));
    ASSERT_TRUE(InstalledGame(folders));
    const QString maps = PlayerDataFolder() + QStringLiteral("/maps");
    ASSERT_TRUE(maps.startsWith(dataHome + QLatin1Char('/')));

    EXPECT_EQ(PlayerMapFolder(folders), maps);
    EXPECT_TRUE(QFileInfo(maps).isDir());
    EXPECT_EQ(PlayerMapFolder(folders), maps);  // and found again as it is

    // The data folder blocked by a file: the maps go where a portable game would put them.
    ASSERT_TRUE(QDir(maps).removeRecursively());
    ASSERT_TRUE(QDir(PlayerDataFolder()).removeRecursively());
    Touch(PlayerDataFolder());
    EXPECT_EQ(PlayerMapFolder(folders), QDir::currentPath());
}

// Where the open dialog starts: a portable game proposes the first level in the current folder; an
// installed one starts where maps are, the player's own maps folder once it holds a map, else the
// shipped levels.
TEST_F(DataFilesTest, TheOpenDialogStartsWhereMapsAre)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    EnvironmentValue homeValue("HOME", QFile::encodeName(home.path()));
    EnvironmentValue dataValue("XDG_DATA_HOME",
                               QFile::encodeName(home.filePath(QStringLiteral(".local/share"))));
    const QString maps = PlayerDataFolder() + QStringLiteral("/maps");

    folders = DataFolders(installed.filePath(QStringLiteral("no-such-folder")));
    ASSERT_FALSE(InstalledGame(folders));
    EXPECT_EQ(MapOpenStart(folders, QStringLiteral("level1.tsl")), QStringLiteral("level1.tsl"));
    ASSERT_TRUE(QDir().mkpath(maps));
    Touch(maps + QStringLiteral("/mine.tsl"));
    EXPECT_EQ(MapOpenStart(folders, QStringLiteral("level1.tsl")), QStringLiteral("level1.tsl"));
    ASSERT_TRUE(QDir(maps).removeRecursively());

    folders = DataFolders(installed.path());
    ASSERT_TRUE(InstalledGame(folders));
    // No levels shipped at all: the folder they would be in.
    EXPECT_EQ(MapOpenStart(folders, QStringLiteral("level1.tsl")), installed.path());
    Touch(installed.filePath(QStringLiteral("level1.tsl")));
    EXPECT_EQ(MapOpenStart(folders, QStringLiteral("level1.tsl")),
              installed.filePath(QStringLiteral("level1.tsl")));
    // The maps folder made, and holding other files only, is not where maps are yet.
    ASSERT_TRUE(QDir().mkpath(maps));
    Touch(maps + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(QDir().mkpath(maps + QStringLiteral("/old.tsl")));
    EXPECT_EQ(MapOpenStart(folders, QStringLiteral("level1.tsl")),
              installed.filePath(QStringLiteral("level1.tsl")));
    Touch(maps + QStringLiteral("/mine.tsl"));
    EXPECT_EQ(MapOpenStart(folders, QStringLiteral("level1.tsl")), maps);
    EXPECT_EQ(QDir(installed.path()).entryList(QDir::Files), QStringList{QStringLiteral("level1.tsl")});
}

// The save dialog proposes a map's own name while its folder takes new files, and the same name in the
// player's maps folder when it does not: a shipped level, a map whose folder has gone.
TEST_F(DataFilesTest, TheSaveDialogNeverProposesAFolderThatCannotBeWritten)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    EnvironmentValue homeValue("HOME", QFile::encodeName(home.path()));
    EnvironmentValue dataValue("XDG_DATA_HOME",
                               QFile::encodeName(home.filePath(QStringLiteral(".local/share"))));
    const QString maps = PlayerDataFolder() + QStringLiteral("/maps");
    const QString level = installed.filePath(QStringLiteral("level1.tsl"));
    Touch(level);

    EXPECT_EQ(MapSaveProposal(folders, QStringLiteral("*noname*")), QStringLiteral("*noname*"));
    EXPECT_EQ(MapSaveProposal(folders, QStringLiteral("b.tsl")), QStringLiteral("b.tsl"));
    EXPECT_EQ(MapSaveProposal(folders, level), level);
    const QString gone = current.filePath(QStringLiteral("gone/castle.tsl"));
    EXPECT_EQ(MapSaveProposal(folders, gone), maps + QStringLiteral("/castle.tsl"));

    MakeReadOnly(installed.path());
    if (CanCreateFilesIn(installed.path()))
        GTEST_SKIP() << "this user may write into read-only folders";
    EXPECT_EQ(MapSaveProposal(folders, level), maps + QStringLiteral("/level1.tsl"));
    EXPECT_TRUE(QFileInfo(maps).isDir());
    // A portable game has no maps folder of its own: the current folder, where it saves maps.
    folders = DataFolders(installed.filePath(QStringLiteral("no-such-folder")));
    EXPECT_EQ(MapSaveProposal(folders, level), QDir::currentPath() + QStringLiteral("/level1.tsl"));
}

// A relative XDG_DATA_HOME is invalid and ignored: the player's files stay where a start from any
// folder finds them, the scores, the maps and the recovery copy alike.
TEST_F(DataFilesTest, ARelativeDataHomeIsIgnored)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    EnvironmentValue homeValue("HOME", QFile::encodeName(home.path()));
    const QString expected =
        home.filePath(QStringLiteral(".local/share/")) + QCoreApplication::applicationName();
    for (const char* relative : {"data", "./data", "data/", "../elsewhere/data"}) {
        EnvironmentValue dataValue("XDG_DATA_HOME", relative);
        EXPECT_EQ(PlayerDataFolder(), expected) << relative;
        ASSERT_TRUE(InstalledGame(folders));
        EXPECT_EQ(PlayerMapFolder(folders), expected + QStringLiteral("/maps")) << relative;
    }
    EXPECT_TRUE(QDir(current.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
        << "something was made under the current folder";
    // An absolute one is taken as it is.
    const QString absolute = home.filePath(QStringLiteral("elsewhere"));
    EnvironmentValue dataValue("XDG_DATA_HOME", QFile::encodeName(absolute));
    EXPECT_EQ(PlayerDataFolder(), absolute + QLatin1Char('/') + QCoreApplication::applicationName());
}

}  // namespace
