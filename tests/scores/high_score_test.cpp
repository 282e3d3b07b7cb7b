// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "scores/high_score.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "scores/cp1251.h"
#include "platform/data_files.h"
#include "support/file_size_limit.h"
#include "support/fake_prompts.h"
#include "support/permissions.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A record as Windows would have written it, byte by byte.
Bytes Record(std::initializer_list<std::uint8_t> name, std::uint32_t points, int length = -1)
{
    // The layout is 28 bytes: length at 0, name from 1 to 20, padding from 21 to 23, points from
    // 24. Zero-filling matters because tests compare whole records, so the unused name bytes and
    // the padding must have known values.
    Bytes r(ScoreRecordSize, 0);
    // A negative length means "use the real one". Passing an explicit value lets a test build a
    // record whose length byte disagrees with its name, such as 255 over an empty name.
    r[0] = static_cast<std::uint8_t>(length < 0 ? static_cast<int>(name.size()) : length);
    std::copy(name.begin(), name.end(), r.begin() + 1);
    // Points are stored low byte first: 1000000 is 0x000F4240 and becomes 40 42 0F 00. A negative
    // score arrives as its two's complement, so -5 becomes FB FF FF FF.
    for (int i = 0; i < 4; ++i)
        r[24 + i] = static_cast<std::uint8_t>(points >> (8 * i));
    return r;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Flattens the list in its own order, so one comparison checks names, points and ranking together.
std::vector<std::pair<QString, int>> Entries(const HighScoreState& HighScores)
{
    std::vector<std::pair<QString, int>> out;
    for (const tScore& s : HighScores.ScoreList)
        out.emplace_back(s.PlayerName, s.Points);
    return out;
}

std::pair<QString, int> E(const char* name, int points) { return {QString::fromUtf8(name), points}; }

// Gives each test its own temporary folder, recorded prompts and score list, so that neither files
// nor messages leak from one test into the next.
class HighScoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Without the override the scores would be read from and written to a folder worked out
        // from the test program's own location.
        HighScores.FolderOverride = dir.path();
    }

    QString FilePath() const { return dir.filePath(QStringLiteral("game.hs")); }

    // A failed ASSERT here leaves just this helper, not the calling test. The file is flushed and
    // closed when f goes out of scope, so a following LoadScores sees all the bytes.
    void WriteFile(const Bytes& bytes) const
    {
        QFile f(FilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }

    // Gives an empty result when the file can't be opened, so a missing file, an empty one and a
    // folder of that name all look the same to the caller.
    Bytes ReadFile() const
    {
        QFile f(FilePath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray data = f.readAll();
        return Bytes(data.begin(), data.end());
    }

    QTemporaryDir dir;
    // Must stay declared ahead of HighScores, which is constructed from it and reports its
    // messages through it.
    FakePrompts prompts;
    HighScoreState HighScores{prompts};
};

// An equal score goes in front of those already there: "new" 30 lands between "a" 50 and "old" 30.
// The later inserts at both ends check that this order of ties is not disturbed.
TEST_F(HighScoreTest, NewerEntryGoesAheadOfEqualOlderOnes)
{
    HighScores.InsertScore({QStringLiteral("a"), 50});
    HighScores.InsertScore({QStringLiteral("old"), 30});
    HighScores.InsertScore({QStringLiteral("new"), 30});
    EXPECT_EQ(Entries(HighScores), (std::vector{E("a", 50), E("new", 30), E("old", 30)}));
    HighScores.InsertScore({QStringLiteral("top"), 60});
    HighScores.InsertScore({QStringLiteral("low"), 10});
    EXPECT_EQ(Entries(HighScores),
              (std::vector{E("top", 60), E("a", 50), E("new", 30), E("old", 30), E("low", 10)}));
}

// Loading treats file order as insertion order, so B, read after A, goes ahead of it. Saving
// writes the list from the top, which means tied records swap places in the file with each load
// and save.
TEST_F(HighScoreTest, EqualScoresComeBackReversedAfterARestart)
{
    WriteFile(Join({Record({'A'}, 40), Record({'B'}, 40)}));
    HighScores.LoadScores();
    EXPECT_EQ(Entries(HighScores), (std::vector{E("B", 40), E("A", 40)}));
    ASSERT_EQ(HighScores.SaveScores(), SaveResult::Saved);
    EXPECT_EQ(ReadFile(), Join({Record({'B'}, 40), Record({'A'}, 40)}));
}

TEST_F(HighScoreTest, LoadingSortsAsInsertingOneByOneWould)
{
    // The values mix ties, a negative number and a best score in the middle. Named a to i, they
    // must end up as g 100, e and b 70, i and d 30, f, c and a 5, h -3.
    const int points[] = {5, 70, 5, 30, 70, 5, 100, -3, 30};
    Bytes file;
    for (int i = 0; i < 9; ++i) {
        const Bytes r = Record({static_cast<std::uint8_t>('a' + i)}, static_cast<std::uint32_t>(points[i]));
        file.insert(file.end(), r.begin(), r.end());
        HighScores.InsertScore({QString(QLatin1Char('a' + i)), points[i]});
    }
    // Taken before LoadScores, because loading replaces the list instead of adding to it.
    const auto expected = Entries(HighScores);
    WriteFile(file);
    HighScores.LoadScores();
    EXPECT_EQ(Entries(HighScores), expected);
}

TEST_F(HighScoreTest, CyrillicNameRoundTripsByteForByte)
{
    // "Иван" 120, "Ёжик" 1000000 and "Щука-№1" -5, written in Windows-1251 by hand.
    const Bytes fixture = Join({
        Record({0xC8, 0xE2, 0xE0, 0xED}, 1000000),
        Record({0xA8, 0xE6, 0xE8, 0xEA}, 120),
        Record({0xD9, 0xF3, 0xEA, 0xE0, '-', 0xB9, '1'}, static_cast<std::uint32_t>(-5)),
    });
    // The records already stand in descending order without ties, so loading does not reorder them
    // and the saved file can be compared with the fixture byte by byte.
    WriteFile(fixture);
    HighScores.LoadScores();
    EXPECT_EQ(Entries(HighScores), (std::vector{E("Иван", 1000000), E("Ёжик", 120), E("Щука-№1", -5)}));
    ASSERT_EQ(HighScores.SaveScores(), SaveResult::Saved);
    EXPECT_EQ(ReadFile(), fixture);
}

TEST_F(HighScoreTest, EveryByteOfTheCodePageComesBackUnchanged)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    // The size is passed explicitly because the data holds a zero byte at the very start, where a
    // zero-terminated reading would stop.
    const QString text = FromWindows1251(all.constData(), static_cast<int>(all.size()));
    // One UTF-16 unit per byte means that an index into the text is also the byte value, which the
    // checks below rely on. The round trip also proves that no two bytes share a character.
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(ToWindows1251(text), all);
    EXPECT_EQ(text.mid(0xC0, 2), QStringLiteral("АБ"));
    EXPECT_EQ(text.right(2), QStringLiteral("юя"));
    EXPECT_EQ(text[0x88], QChar(0x20AC));
}

TEST_F(HighScoreTest, CharacterTheCodePageLacksBecomesQuestionMark)
{
    // ë and ß are not in the code page; the emoji is one character of two UTF-16 units.
    const tScore score{QStringLiteral("Zoë ß \U0001F600!"), 1};
    // The name has 8 characters but 9 UTF-16 units. The length byte must count the encoded bytes,
    // with the emoji giving a single question mark and not two.
    const auto record = EncodeScore(score);
    EXPECT_EQ(record[0], 8);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(record.data()) + 1, 8), QByteArray("Zo? ? ?!"));
    // ScoreName gives the name as it will look after being saved and loaded, so the substitution
    // shows at once and not just after a restart.
    EXPECT_EQ(ScoreName(score.PlayerName), QStringLiteral("Zo? ? ?!"));
}

TEST_F(HighScoreTest, NameIsCutToTwentyCharacters)
{
    // Twenty letters are followed by five that must be dropped. Each takes one byte in the code
    // page, so the cut falls at the same place in the record and in the string.
    const QString name = QStringLiteral("Абвгдеёжзийклмнопрст") + QStringLiteral("уфхцч");
    ASSERT_EQ(name.size(), 25);
    const auto record = EncodeScore({name, 7});
    EXPECT_EQ(record[0], 20);
    EXPECT_EQ(DecodeScore(record.data()).PlayerName, name.left(20));
    EXPECT_EQ(ScoreName(name), name.left(20));
    // The cut never splits a character made of two UTF-16 units.
    const QString wide = QString(19, QLatin1Char('x')) + QStringLiteral("\U0001F600\U0001F600");
    // The twentieth character is the first emoji, which becomes one question mark; the second
    // emoji falls past the limit. Counting UTF-16 units instead would put the cut in the middle of
    // the first one.
    EXPECT_EQ(ScoreName(wide), QString(19, QLatin1Char('x')) + QLatin1Char('?'));
}

TEST_F(HighScoreTest, EmptyNameIsKeptEmpty)
{
    // With a zero length and no name bytes, the one non-zero byte is the low byte of the points,
    // 42 at offset 24.
    const auto record = EncodeScore({QString(), 42});
    EXPECT_EQ(record, (std::array<std::uint8_t, 28>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0,
                                                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 42, 0, 0, 0}));
    // Qt treats a null and an empty string as equal, so this checks that there is no text, not
    // which of the two comes back.
    EXPECT_EQ(DecodeScore(record.data()).PlayerName, QString());
}

TEST_F(HighScoreTest, TrailingPartialRecordIsIgnored)
{
    Bytes file = Join({Record({'x'}, 9), Record({'y'}, 8)});
    // Ten bytes that begin like a valid record, with length 5 and a full name, but stop short of
    // 28. The file is then 66 bytes: two whole records and a tail that must be dropped without a
    // message.
    file.insert(file.end(), {5, 'z', 'z', 'z', 'z', 'z', 0, 0, 0, 0});
    WriteFile(file);
    HighScores.LoadScores();
    EXPECT_EQ(Entries(HighScores), (std::vector{E("x", 9), E("y", 8)}));
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(HighScoreTest, NameLengthAboveTwentyReadsOnlyTheRecordsOwnBytes)
{
    // Trusting the length of 255 would run on through the next record and past the end of the
    // 56-byte file. The length has to be limited to the 20 bytes of the name field.
    Bytes first = Record({}, 77, 255);
    for (int i = 0; i < 20; ++i)
        first[1 + i] = static_cast<std::uint8_t>('a' + i);
    first[21] = '!';  // padding: never part of a name
    // The second record shows that reading moves on by the record size, whatever the length byte
    // of the first one claims.
    WriteFile(Join({first, Record({'q'}, 3)}));
    HighScores.LoadScores();
    EXPECT_EQ(Entries(HighScores), (std::vector{E("abcdefghijklmnopqrst", 77), E("q", 3)}));
}

TEST_F(HighScoreTest, MissingOrUnopenableFileGivesAnEmptyListSilently)
{
    // The stale entry must disappear although there is nothing to load, so a failed load still
    // clears the list.
    HighScores.InsertScore({QStringLiteral("stale"), 1});
    HighScores.LoadScores();
    EXPECT_TRUE(HighScores.ScoreList.empty());
    // A folder with the file's name exists but can't be read as a file. The list is already empty
    // here, so this step checks that it stays so and that no message appears.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("game.hs")));
    HighScores.LoadScores();
    EXPECT_TRUE(HighScores.ScoreList.empty());
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(HighScoreTest, ALargeFileIsKeptWholeAndRewrittenWithEveryRecord)
{
    // 150,000 records, the best of them last: none may be lost when the list is written back.
    const int count = 150000;
    Bytes file;
    file.reserve(static_cast<std::size_t>(count) * ScoreRecordSize);
    for (int i = 0; i < count; ++i) {
        // The first 100000 records cycle through 100 to 1099, giving many ties. The rest rise from
        // 1099000 to 1148999, so the best score is the last record in the file.
        const Bytes r = Record({'p'}, static_cast<std::uint32_t>(i < 100000 ? 100 + i % 1000 : 999000 + i));
        file.insert(file.end(), r.begin(), r.end());
    }
    WriteFile(file);
    HighScores.LoadScores();
    ASSERT_EQ(HighScores.ScoreList.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(HighScores.ScoreList.front().Points, 999000 + count - 1);
    EXPECT_TRUE(prompts.shown.empty());
    ASSERT_EQ(HighScores.SaveScores(), SaveResult::Saved);
    // Just the size is compared, because the ties and the sorting change the order of the records.
    EXPECT_EQ(ReadFile().size(), file.size());
    EXPECT_EQ(HighScores.ScoreLines().at(1), QStringLiteral("1.\tp\t\t\t%1").arg(999000 + count - 1));
}

TEST_F(HighScoreTest, AFileBeyondTheBoundShowsItsBestTenAndIsLeftAsItIs)
{
    // Past the bound the best records stand anywhere in the file, two of them with equal points.
    const std::size_t count = MaxKeptRecords + 1;
    // One record more than the list may keep, plus five stray bytes, which must also survive the
    // refused save.
    Bytes file(count * ScoreRecordSize + 5, 0);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* r = file.data() + i * ScoreRecordSize;
        r[0] = 1;
        r[1] = 'p';
        std::int32_t points = static_cast<std::int32_t>(i % 5000);
        // Ordinary records stay below 5000, while these chosen ones get 900000 to 900008. The top
        // scores are thus scattered from near the start of the file to its very end.
        if (i == 7 || i == count - 1 || i % 100003 == 50)
            points = 900000 + static_cast<std::int32_t>(i % 9);
        if (i == count / 2) {
            // Points alone can't show which of two tied records came first, so this one gets a
            // different name. The last record stands later in the file and must therefore rank
            // ahead of it.
            r[1] = 'q';
            points = 900000 + static_cast<std::int32_t>((count - 1) % 9);  // ties the last record
        }
        for (int b = 0; b < 4; ++b)
            r[24 + b] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(points) >> (8 * b));
    }
    WriteFile(file);
    HighScores.LoadScores();

    // The best ten as a full load would give them: by points, of equal points the later first.
    std::vector<std::pair<std::int32_t, std::size_t>> all;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* r = file.data() + i * ScoreRecordSize;
        all.emplace_back(static_cast<std::int32_t>(r[24] | r[25] << 8 | r[26] << 16 | r[27] << 24), i);
    }
    // Comparing positions when points are equal leaves no two elements equivalent, so std::sort,
    // which is not stable, still has exactly one possible result.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second > b.second;
    });
    ASSERT_EQ(HighScores.ScoreList.size(), 10u);
    auto it = HighScores.ScoreList.begin();
    for (int n = 0; n < 10; ++n, ++it) {
        EXPECT_EQ(it->Points, all[static_cast<std::size_t>(n)].first) << n;
        const bool tied = all[static_cast<std::size_t>(n)].second == count / 2;
        EXPECT_EQ(it->PlayerName, tied ? QStringLiteral("q") : QStringLiteral("p"));
    }
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Ошибка"));
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("game.hs")));
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("останется как есть")));

    // A new entry is shown for the rest of the run, but the file is never cut to the list.
    HighScores.InsertScore({QStringLiteral("new"), 1000000});
    // The list now holds a fraction of the file, so writing it would destroy the other records.
    // The save is refused even with a new score, and the message from loading is not repeated.
    EXPECT_EQ(HighScores.SaveScores(), SaveResult::KeptAsItIs);
    EXPECT_EQ(ReadFile(), file);
    EXPECT_EQ(prompts.shown.size(), 1u);
}

TEST_F(HighScoreTest, APipeNamedLikeTheFileIsNeitherWaitedForNorReplaced)
{
    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a plain blocking open would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(FilePath()).constData(), 0644), 0);
    HighScores.InsertScore({QStringLiteral("stale"), 1});
    HighScores.LoadScores();
    EXPECT_TRUE(HighScores.ScoreList.empty());
    // Right after loading there is no new score to lose, so the failure is silent. The entry added
    // next turns the same failure into a reported one, which is why a single message is expected
    // at the end.
    EXPECT_EQ(HighScores.SaveScores(), SaveResult::NotCreated);
    HighScores.InsertScore({QStringLiteral("new"), 5});
    EXPECT_EQ(HighScores.SaveScores(), SaveResult::NotSaved);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("это не обычный файл")));
    // The pipe must still be there and still not be a regular file, since renaming a finished file
    // over it would have replaced it.
    EXPECT_TRUE(QFileInfo(FilePath()).isFile() == false && QFileInfo::exists(FilePath()));
}

TEST_F(HighScoreTest, SaveWritesEveryEntryNotJustTen)
{
    for (int i = 0; i < 11; ++i)
        HighScores.InsertScore({QStringLiteral("p%1").arg(i), i * 10});
    ASSERT_EQ(HighScores.SaveScores(), SaveResult::Saved);
    EXPECT_EQ(ReadFile().size(), 11u * ScoreRecordSize);
    // A fresh state stands in for a restart, so the entries checked below can come from nowhere
    // but the file. The assignment also discards the folder override, which has to be set again
    // before loading.
    HighScores = HighScoreState(prompts);
    HighScores.FolderOverride = dir.path();
    HighScores.LoadScores();
    EXPECT_EQ(HighScores.ScoreList.size(), 11u);
    EXPECT_EQ(HighScores.ScoreList.front().Points, 100);
    EXPECT_EQ(HighScores.ScoreList.back().Points, 0);
}

// Places where game.hs cannot be made. A list as it was loaded goes without a word: nothing of
// this run is lost, and a place that never takes the file must not hold the game open. A list with
// a new score is reported with the folder and the reason; the player may stay and free the place,
// or leave without it. Either way the list stays as it was, and what was on disk is left as it was.
struct UnwritablePlace {
    const char* name;
    bool needsPermissions;  // only meaningful where file permissions bind
    // Gets the score state as well as the folder, because some places are spoiled by pointing
    // FolderOverride elsewhere and others by changing the disk.
    void (*spoil)(HighScoreState& scores, const QString& folder);
    // Must undo enough for the place to be spoiled again and for the temporary folder to be
    // deleted at the end.
    void (*restore)(HighScoreState& scores, const QString& folder);
    const char* reason;
};

class ScoresInUnwritablePlace : public HighScoreTest, public testing::WithParamInterface<UnwritablePlace> {
protected:
    // Saves with the place spoiled; what was on disk must come through untouched.
    SaveResult SaveSpoiled()
    {
        const UnwritablePlace& c = GetParam();
        c.spoil(HighScores, dir.path());
        // Listed after spoiling, so that whatever spoil itself created counts as already there and
        // just the traces of the save would show.
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const Bytes oldFile = ReadFile();
        // Worked out before restore, which may move FolderOverride back and so lose the folder
        // that the message names.
        spoiledFolder = QFileInfo(HighScores.ScoreFilePath()).absolutePath();
        const SaveResult result = HighScores.SaveScores();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        EXPECT_EQ(ReadFile(), oldFile);
        c.restore(HighScores, dir.path());
        return result;
    }
    void SetUp() override
    {
        HighScoreTest::SetUp();
        // A process such as one run by root ignores permission bits, so the save would succeed and
        // the case would fail for no good reason.
        if (GetParam().needsPermissions && !PermissionsBind())
            GTEST_SKIP() << "file permissions do not bind this process";
    }

    QString spoiledFolder;  // where the file was to go
};

TEST_P(ScoresInUnwritablePlace, AListAsLoadedIsSkippedSilently)
{
    WriteFile(Record({'k', 'e', 'e', 'p'}, 5));
    HighScores.LoadScores();
    // The list still counts as loaded, while the name becomes free for spoil to put its own
    // obstacle there. Without this, making a folder called game.hs would fail.
    ASSERT_TRUE(QFile::remove(FilePath()));
    EXPECT_EQ(SaveSpoiled(), SaveResult::NotCreated);
    EXPECT_EQ(Entries(HighScores), (std::vector{E("keep", 5)}));
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_P(ScoresInUnwritablePlace, ANewScoreIsReportedWithTheFolderAndTheReason)
{
    HighScores.InsertScore({QStringLiteral("keep"), 5});
    // No means staying in the game and yields NotSaved; Yes means leaving without the scores and
    // yields GivenUp. The second save asks again because the score is still unsaved.
    prompts.answers = {Prompts::Answer::No, Prompts::Answer::Yes};
    EXPECT_EQ(SaveSpoiled(), SaveResult::NotSaved);
    // Places restored by Nothing are still spoiled at this point. Their second spoil fails to open
    // the file or make the folder and leaves the obstacle as it was.
    EXPECT_EQ(SaveSpoiled(), SaveResult::GivenUp);
    EXPECT_EQ(Entries(HighScores), (std::vector{E("keep", 5)}));
    ASSERT_EQ(prompts.shown.size(), 2u);
    const auto& shown = prompts.shown[0];
    EXPECT_EQ(shown.caption, QStringLiteral("Ошибка"));
    EXPECT_EQ(shown.buttons, Prompts::Buttons::YesNo);
    // Both values go into one arg call, so a percent sign in the folder's path can't be taken for
    // a placeholder. The text continues after this sentence, hence startsWith.
    EXPECT_TRUE(shown.text.startsWith(QStringLiteral("Не удалось сохранить список результатов в файл game.hs "
                                                     "в папке «%1»: %2.")
                                          .arg(spoiledFolder, QString::fromUtf8(GetParam().reason))))
        << shown.text.toStdString();
}

// Enough where the obstacle lies inside a writable folder: deleting even a read-only file needs
// write permission on its folder, not on the file.
void Nothing(HighScoreState&, const QString&) {}
// Also lets the temporary folder be emptied and removed. The execute bit is needed to reach
// anything inside it.
void MakeWritable(HighScoreState&, const QString& folder)
{
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

const UnwritablePlace UnwritablePlaces[] = {
    // The folder that would hold the file cannot be made: a file stands in its way, or its parent
    // takes nothing new.
    {"FolderBlockedByAFile", false,
     [](HighScoreState& HighScores, const QString& folder) {
         // The unnamed QFile creates an empty file and closes it at the end of the statement. The
         // override then leads through that file as if it were a folder.
         QFile(folder + QStringLiteral("/data")).open(QIODevice::WriteOnly);
         HighScores.FolderOverride = folder + QStringLiteral("/data/orvanta");
     },
     [](HighScoreState& HighScores, const QString& folder) {
         QFile::remove(folder + QStringLiteral("/data"));
         HighScores.FolderOverride = folder;
     },
     "путь проходит не через папку"},
    {"FolderInAReadOnlyParent", true,
     [](HighScoreState& HighScores, const QString& folder) {
         // Without the write bit the folder can still be listed and entered, but the subfolder
         // named in the override can't be made in it.
         QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         HighScores.FolderOverride = folder + QStringLiteral("/orvanta");
     },
     [](HighScoreState& HighScores, const QString& folder) {
         MakeWritable(HighScores, folder);
         HighScores.FolderOverride = folder;
     },
     "нет доступа"},
    {"ReadOnlyFolder", true,
     [](HighScoreState&, const QString& folder) {
         // Here the target folder exists, so the failure comes from creating a file in it and not
         // from making the folder.
         QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
     },
     MakeWritable, "нет доступа"},
    {"WriteProtectedFile", true,
     [](HighScoreState&, const QString& folder) {
         // The folder stays writable, so replacing the file by a rename would succeed despite its
         // protection. The save has to respect the file's own permissions.
         QFile f(folder + QStringLiteral("/game.hs"));
         f.open(QIODevice::WriteOnly);
         f.write(QByteArray(ScoreRecordSize, 'x'));
         f.close();
         f.setPermissions(QFileDevice::ReadOwner);
     },
     Nothing, "нет доступа"},
    {"FolderNamedLikeTheFile", false,
     [](HighScoreState&, const QString& folder) { QDir(folder).mkdir(QStringLiteral("game.hs")); }, Nothing,
     "это не обычный файл"},
};

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Places, ScoresInUnwritablePlace, testing::ValuesIn(UnwritablePlaces),
                         [](const testing::TestParamInfo<UnwritablePlace>& test) { return test.param.name; });

TEST_F(HighScoreTest, WriteErrorPartWayIsReportedAndKeepsTheOldFile)
{
    const Bytes old = Record({'o', 'l', 'd'}, 1);
    WriteFile(old);
    for (int i = 0; i < 10; ++i)
        HighScores.InsertScore({QStringLiteral("new"), i});
    SaveResult result;
    {
        // Ten records take 280 bytes, so the write fails after it has begun. The inner block
        // confines the limit to the save, leaving the checks that follow unaffected.
        FileSizeLimit limit(100);
        result = HighScores.SaveScores();
    }
    EXPECT_EQ(result, SaveResult::NotSaved);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Ошибка"));
    EXPECT_TRUE(prompts.shown[0].text.startsWith(
        QStringLiteral(
            "Не удалось сохранить список результатов в файл game.hs в папке «%1»: файл слишком велик.")
            .arg(dir.path())));
    // The old record being whole shows that the new contents were not written straight over it.
    EXPECT_EQ(ReadFile(), old);
    EXPECT_EQ(HighScores.ScoreList.size(), 10u);
    // No half-written temporary file is left behind either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("game.hs")});
}

TEST_F(HighScoreTest, ProgramFolderEndsWithASeparator)
{
    HighScores.FolderOverride = QStringLiteral("/some/where");
    EXPECT_EQ(HighScores.ProgramFolder(), QStringLiteral("/some/where/"));
    EXPECT_EQ(HighScores.ScoreFilePath(), QStringLiteral("/some/where/game.hs"));
    // An empty override means "use the program's own folder". The comparison below goes through
    // canonical paths, so symbolic links and the final slash don't matter.
    HighScores.FolderOverride.clear();
    const QString folder = HighScores.ProgramFolder();
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(QDir(folder).canonicalPath(), QDir(QCoreApplication::applicationDirPath()).canonicalPath());
}

struct ScoreFolderCase {
    const char* name;
    enum { Plain, Installed, ReadOnly, Missing } program;
    // The expected answer: true for the program's own folder, false for the player's data folder.
    bool besideProgram;
};
// Makes a failing case print its name; by default GoogleTest would dump the bytes of the struct,
// including a pointer.
void PrintTo(const ScoreFolderCase& c, std::ostream* os) { *os << c.name; }

class ScoreFolderTest : public HighScoreTest, public testing::WithParamInterface<ScoreFolderCase> {};

TEST_P(ScoreFolderTest, ScoresStayBesideAPortableProgramAndGoToThePlayerOtherwise)
{
    const ScoreFolderCase& c = GetParam();
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    // Must be set before PlayerDataFolder is asked, so that the player's folder lies inside the
    // temporary one and not in the real home of whoever runs the tests.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data-home"))));
    const QString player = PlayerDataFolder() + QLatin1Char('/');
    const QString program = dir.filePath(QStringLiteral("prefix/bin")) + QLatin1Char('/');
    if (c.program != ScoreFolderCase::Missing) {
        ASSERT_TRUE(QDir().mkpath(program));
    }
    if (c.program == ScoreFolderCase::Installed) {
        // The existence of this data folder is what marks the program as installed; the program
        // folder itself stays writable.
        ASSERT_TRUE(QDir().mkpath(DataFolderBeside(program)));
    }
    if (c.program == ScoreFolderCase::ReadOnly) {
        ASSERT_TRUE(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    // Both questions have to be asked while the permissions still hold, before the next step makes
    // the folder writable again for cleanup.
    const bool probeWrites = CanCreateFilesIn(program);
    const QString folder = ScoreFolderFor(program);
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A variable that was unset comes back as empty, which the XDG rules treat the same way.
    // Restoring it before the checks keeps a failure from affecting later tests.
    qputenv("XDG_DATA_HOME", oldDataHome);

    EXPECT_TRUE(player.startsWith(dir.filePath(QStringLiteral("data-home/"))));
    // If the probe could write despite the permissions, the folder was not really read-only and
    // the expected answer would not apply.
    if (c.program == ScoreFolderCase::ReadOnly && probeWrites)
        GTEST_SKIP() << "this user may write into read-only folders";
    EXPECT_EQ(folder, c.besideProgram ? program : player);
    // Nothing is made by asking.
    EXPECT_FALSE(QFileInfo::exists(player));
}

const ScoreFolderCase scoreFolderCases[] = {
    {"PortableProgram", ScoreFolderCase::Plain, true},
    // An installed program keeps its folder clean even where the player may write to it.
    {"InstalledProgram", ScoreFolderCase::Installed, false},
    {"ReadOnlyProgramFolder", ScoreFolderCase::ReadOnly, false},
    {"ProgramFolderGone", ScoreFolderCase::Missing, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScoreFolderTest, testing::ValuesIn(scoreFolderCases),
                         [](const testing::TestParamInfo<ScoreFolderCase>& test) { return test.param.name; });

// A relative XDG_DATA_HOME is invalid and ignored: an installed game's scores go to the default data
// folder, never under the folder the game happened to be started from.
TEST_F(HighScoreTest, ARelativeDataHomeLeavesTheScoresInTheDefaultDataFolder)
{
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    const QString home = dir.filePath(QStringLiteral("home"));
    // Moves the default data folder into the temporary one as well, so the expected path is known
    // and the real home is not involved.
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_DATA_HOME", "data-home");
    const QString program = dir.filePath(QStringLiteral("prefix/bin")) + QLatin1Char('/');
    // Makes the program count as installed; a portable one would keep its scores beside itself and
    // not consult the data folder.
    ASSERT_TRUE(QDir().mkpath(DataFolderBeside(program)));
    const QString folder = ScoreFolderFor(program);
    qputenv("XDG_DATA_HOME", oldDataHome);
    qputenv("HOME", oldHome);
    EXPECT_EQ(folder,
              home + QStringLiteral("/.local/share/") + QCoreApplication::applicationName() +
                  QLatin1Char('/'));
}

TEST_F(HighScoreTest, WindowLinesAreTheHeaderAndTheBestTen)
{
    EXPECT_EQ(HighScores.ScoreLines(), QStringList{QStringLiteral("Место\tИмя пользователя\t\tСчёт")});
    HighScores.InsertScore({QStringLiteral("Иван"), 120});
    // With 120 on top, the points 9 down to 1 fill places 2 to 10. The entry with 0 is eleventh:
    // it gets no line but stays in the list.
    for (int i = 0; i < 10; ++i)
        HighScores.InsertScore({QStringLiteral("p"), i});
    const QStringList lines = HighScores.ScoreLines();
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], QStringLiteral("Место\tИмя пользователя\t\tСчёт"));
    EXPECT_EQ(lines[1], QStringLiteral("1.\tИван\t\t\t120"));
    EXPECT_EQ(lines[10], QStringLiteral("10.\tp\t\t\t1"));
    EXPECT_EQ(HighScores.ScoreList.size(), 11u);
}

TEST_F(HighScoreTest, ControlCharactersFromAFileDoNotBreakWindowLines)
{
    // Tabs separate the columns and a line break would split the row, so each of the two must show
    // as one space: "a b " with the final space kept.
    WriteFile(Record({'a', '\n', 'b', '\t'}, 3));
    HighScores.LoadScores();
    EXPECT_EQ(HighScores.ScoreLines().at(1), QStringLiteral("1.\ta b \t\t\t3"));
}

}  // namespace
