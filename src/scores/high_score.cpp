// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "scores/high_score.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "files/little_endian.h"
#include "files/regular_file.h"
#include "files/safe_write.h"
#include "files/system_reason.h"
#include "platform/data_files.h"
#include "platform/file_names.h"
#include "platform/logging.h"
#include "platform/prompts.h"
#include "scores/cp1251.h"

namespace {

constexpr int NameOffset = 1;
constexpr int PointsOffset = 24;

QString ErrorCaption() { return QCoreApplication::translate("HighScore", "Ошибка"); }

QString FirstCharacters(const QString& text, int count)
{
    QString out;
    int taken = 0;
    for (int i = 0; i < text.size() && taken < count; ++i, ++taken) {
        out.append(text[i]);
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            out.append(text[++i]);
    }
    return out;
}

// A name read from a file may hold anything; in the window each entry stays on its own line.
QString Printable(QString name)
{
    for (QChar& c : name)
        if (!c.isPrint() && !c.isSurrogate())
            c = QLatin1Char(' ');
    return name;
}

}  // namespace

std::array<std::uint8_t, ScoreRecordSize> EncodeScore(const tScore& score)
{
    std::array<std::uint8_t, ScoreRecordSize> record{};
    const QByteArray name = ToWindows1251(FirstCharacters(score.PlayerName, MaxNameLength));
    record[0] = static_cast<std::uint8_t>(name.size());
    std::copy(name.begin(), name.end(), record.begin() + NameOffset);
    le::PutI32(record.data() + PointsOffset, score.Points);
    return record;
}

tScore DecodeScore(const std::uint8_t* record)
{
    tScore score;
    const int length = std::min<int>(record[0], MaxNameLength);
    score.PlayerName = FromWindows1251(reinterpret_cast<const char*>(record + NameOffset), length);
    score.Points = le::GetI32(record + PointsOffset);
    return score;
}

QString ScoreName(const QString& text)
{
    const QByteArray bytes = ToWindows1251(FirstCharacters(text, MaxNameLength));
    return FromWindows1251(bytes.constData(), static_cast<int>(bytes.size()));
}

void HighScoreState::Report(const QString& text) const { prompts_->Message(text, ErrorCaption()); }

void HighScoreState::InsertScore(const tScore& score)
{
    auto& list = ScoreList;
    const auto place = std::find_if(list.begin(), list.end(),
                                    [&score](const tScore& entry) { return entry.Points <= score.Points; });
    list.insert(place, score);
    NewEntries = true;
}

QString HighScoreState::ProgramFolder() const
{
    QString folder = FolderOverride;
    if (folder.isEmpty()) {
        const QString program = QCoreApplication::applicationFilePath();
        if (program.isEmpty())
            return {};
        folder = QFileInfo(program).absolutePath();
    }
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString ScoreFolderFor(const QString& programFolder)
{
    // An installed program's folder is not the player's to fill, even where they may write to it.
    const bool installed = QFileInfo(DataFolderBeside(programFolder)).isDir();
    QString player = PlayerDataFolder();
    if (programFolder.isEmpty() || (!installed && CanCreateFilesIn(programFolder)) || player.isEmpty())
        return programFolder;
    if (!player.endsWith(QLatin1Char('/')))
        player += QLatin1Char('/');
    return player;
}

QString HighScoreState::ScoreFilePath() const
{
    if (!FolderOverride.isEmpty())
        return ProgramFolder() + ScoreFileName;
    return ScoreFolderFor(ProgramFolder()) + ScoreFileName;
}

namespace {

// The records of a file too large to hold, each as InsertScore would order it: by points, and of
// equal points the later record first.
struct Candidate {
    std::int32_t points;
    std::uint64_t index;
    std::array<std::uint8_t, ScoreRecordSize> record;
};

bool Ahead(const Candidate& a, const Candidate& b)
{
    return a.points != b.points ? a.points > b.points : a.index > b.index;
}

// Reads the whole file a record at a time and keeps only its best ten, so that the window shows
// the best of the file however large it is.
void LoadBestOfHugeFile(RegularFile& file, QString& failure, std::list<tScore>& list)
{
    constexpr std::size_t RecordsPerChunk = 1 << 15;
    std::vector<std::uint8_t> chunk(RecordsPerChunk * ScoreRecordSize);
    std::vector<Candidate> best;
    std::uint64_t index = 0;
    for (;;) {
        std::size_t got = 0;
        const bool ok = file.Read(chunk.data(), chunk.size(), got);
        for (std::size_t at = 0; at + ScoreRecordSize <= got; at += ScoreRecordSize, ++index) {
            Candidate c{le::GetI32(chunk.data() + at + PointsOffset), index, {}};
            if (best.size() == ShownScores && !Ahead(c, best.back()))
                continue;
            std::copy_n(chunk.data() + at, ScoreRecordSize, c.record.begin());
            best.insert(std::upper_bound(best.begin(), best.end(), c, Ahead), c);
            if (best.size() > ShownScores)
                best.pop_back();
        }
        if (!ok) {
            failure =
                QCoreApplication::translate("HighScore",
                                            "Не удалось прочитать список результатов из файла game.hs: %1. "
                                            "Файл останется как есть.")
                    .arg(QString::fromStdString(SystemReason(file.Error())));
            break;
        }
        // A chunk is a whole number of records, so only the file's end leaves a piece.
        if (got < chunk.size())
            break;
    }
    for (const Candidate& c : best)
        list.push_back(DecodeScore(c.record.data()));
    if (failure.isEmpty())
        failure = QCoreApplication::translate(
                      "HighScore",
                      "Файл списка результатов game.hs слишком велик: в нём %1 записей, а список "
                      "держит не больше %2. Показаны лучшие десять из файла; сам файл останется "
                      "как есть, и результаты этой игры в него не запишутся.")
                      .arg(index)
                      .arg(MaxKeptRecords);
}

}  // namespace

void HighScoreState::LoadScores()
{
    ScoreList.clear();
    FileKeptAsItIs = false;
    NewEntries = false;
    // Anything but a regular file counts as a file that cannot be opened: a named pipe would
    // otherwise hold the program before its window shows.
    const std::string path = LocalPath(ScoreFilePath());
    RegularFile file(path);
    if (!file.IsOpen()) {
        qCInfo(LogFiles, "score list %s not read (%s): the list starts empty", path.c_str(),
               SystemReason(file.Error()).c_str());
        return;
    }
    qCInfo(LogFiles, "score list %s", path.c_str());

    // Reading one record past the bound shows a file that grew beyond it since it was opened.
    constexpr std::size_t ByteBound = MaxKeptRecords * ScoreRecordSize + ScoreRecordSize;
    QString failure;
    std::vector<std::uint8_t> data;
    if (file.Size() >= ByteBound || (file.ReadUpTo(data, ByteBound) && data.size() >= ByteBound)) {
        // Every record the file holds stays in it: a list cut to the bound must never replace it.
        FileKeptAsItIs = true;
        RegularFile again(path);
        if (again.IsOpen())
            LoadBestOfHugeFile(again, failure, ScoreList);
        if (!failure.isEmpty()) {
            qCInfo(LogFiles, "score list %s kept as it is: %s", path.c_str(), qUtf8Printable(failure));
            Report(failure);
        }
        return;
    }
    if (file.Error() != 0) {
        // Rewriting what was read would drop the records past the error.
        FileKeptAsItIs = true;
        failure = QCoreApplication::translate("HighScore",
                                              "Не удалось прочитать список результатов из файла game.hs: %1. "
                                              "Файл останется как есть.")
                      .arg(QString::fromStdString(SystemReason(file.Error())));
    }

    // Each record goes in as InsertScore would put it: by points, and of equal points the later
    // record first. Sorting the reversed file stably gives that order without quadratic time.
    const std::size_t count = data.size() / ScoreRecordSize;
    std::vector<tScore> entries;
    entries.reserve(count);
    for (std::size_t i = count; i-- > 0;)
        entries.push_back(DecodeScore(data.data() + i * ScoreRecordSize));
    std::stable_sort(entries.begin(), entries.end(),
                     [](const tScore& a, const tScore& b) { return a.Points > b.Points; });
    ScoreList.assign(entries.begin(), entries.end());

    if (!failure.isEmpty()) {
        qCInfo(LogFiles, "score list %s kept as it is: %s", path.c_str(), qUtf8Printable(failure));
        Report(failure);
    }
}

SaveResult HighScoreState::SaveScores()
{
    if (FileKeptAsItIs)
        return SaveResult::KeptAsItIs;
    const QString path = ScoreFilePath();
    const QString folder = QFileInfo(path).absolutePath();
    // The player's data folder is made at the first save.
    std::error_code made;
    std::filesystem::create_directories(LocalPath(folder), made);
    std::vector<std::uint8_t> data;
    data.reserve(ScoreList.size() * ScoreRecordSize);
    for (const tScore& score : ScoreList) {
        const auto record = EncodeScore(score);
        data.insert(data.end(), record.begin(), record.end());
    }
    ReplaceOutcome outcome;
    if (made) {
        outcome = {ReplaceOutcome::Stage::NotCreated, SystemReason(made.value())};
    } else {
        outcome = ReplaceFile(LocalPath(path), data.data(), data.size());
        if (outcome)
            return SaveResult::Saved;
    }
    qCInfo(LogFiles, "score list %s not written (%s)", qUtf8Printable(path), outcome.reason.c_str());
    // Without a score of this run nothing is lost, and a place that never takes the file (a
    // read-only home) must not keep the player from closing the game.
    if (outcome.stage == ReplaceOutcome::Stage::NotCreated && !NewEntries)
        return SaveResult::NotCreated;
    const QString text = QCoreApplication::translate(
                             "HighScore",
                             "Не удалось сохранить список результатов в файл game.hs в папке «%1»: %2.\n\n"
                             "Выйти без сохранения? Если нет, освободите место или откройте доступ к папке "
                             "и закройте игру снова.")
                             .arg(QDir::toNativeSeparators(folder), QString::fromStdString(outcome.reason));
    return prompts_->Message(text, ErrorCaption(), Prompts::Buttons::YesNo) == Prompts::Answer::Yes
        ? SaveResult::GivenUp
        : SaveResult::NotSaved;
}

QStringList HighScoreState::ScoreLines() const
{
    QStringList lines{QCoreApplication::translate("HighScore", "Место\tИмя пользователя\t\tСчёт")};
    int n = 1;
    for (auto it = ScoreList.begin(); it != ScoreList.end() && n <= ShownScores; ++it, ++n)
        lines << QString::number(n) + QStringLiteral(".\t") + Printable(it->PlayerName) +
                QStringLiteral("\t\t\t") + QString::number(it->Points);
    return lines;
}
