#include "scores/high_score.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <vector>

#include "scores/cp1251.h"
#include "platform/data_files.h"
#include "platform/prompts.h"

HighScoreState HighScores;

namespace {

constexpr int NameOffset = 1;
constexpr int PointsOffset = 24;
// Far more won plays than anyone will have; a larger file is not a list of ours.
constexpr qint64 MaxFileSize = qint64{ScoreRecordSize} * 100000;

const QString ErrorCaption = QStringLiteral("Ошибка");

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

void Report(const QString& text) { UserPrompts().Message(text, ErrorCaption); }

// A name read from a file may hold anything; in the window each entry stays on its own line.
QString Printable(QString name)
{
    for (QChar& c : name)
        if (!c.isPrint() && !c.isSurrogate())
            c = QLatin1Char(' ');
    return name;
}

} // namespace

void ResetHighScores() { HighScores = HighScoreState{}; }

std::array<std::uint8_t, ScoreRecordSize> EncodeScore(const tScore& score)
{
    std::array<std::uint8_t, ScoreRecordSize> record{};
    const QByteArray name = ToWindows1251(FirstCharacters(score.PlayerName, MaxNameLength));
    record[0] = static_cast<std::uint8_t>(name.size());
    std::copy(name.begin(), name.end(), record.begin() + NameOffset);
    const auto points = static_cast<std::uint32_t>(score.Points);
    for (int i = 0; i < 4; ++i)
        record[PointsOffset + i] = static_cast<std::uint8_t>(points >> (8 * i));
    return record;
}

tScore DecodeScore(const std::uint8_t* record)
{
    tScore score;
    const int length = std::min<int>(record[0], MaxNameLength);
    score.PlayerName = FromWindows1251(reinterpret_cast<const char*>(record + NameOffset), length);
    std::uint32_t points = 0;
    for (int i = 0; i < 4; ++i)
        points |= std::uint32_t{record[PointsOffset + i]} << (8 * i);
    score.Points = static_cast<std::int32_t>(points);
    return score;
}

QString ScoreName(const QString& text)
{
    const QByteArray bytes = ToWindows1251(FirstCharacters(text, MaxNameLength));
    return FromWindows1251(bytes.constData(), static_cast<int>(bytes.size()));
}

void InsertScore(const tScore& score)
{
    auto& list = HighScores.ScoreList;
    const auto place = std::find_if(list.begin(), list.end(),
                                    [&score](const tScore& entry) { return entry.Points <= score.Points; });
    list.insert(place, score);
}

QString ProgramFolder()
{
    QString folder = HighScores.FolderOverride;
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

QString ScoreFilePath()
{
    if (!HighScores.FolderOverride.isEmpty())
        return ProgramFolder() + ScoreFileName;
    return ScoreFolderFor(ProgramFolder()) + ScoreFileName;
}

void LoadScores()
{
    HighScores.ScoreList.clear();
    QFile file(ScoreFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return;

    QByteArray data;
    QString failure;
    while (data.size() <= MaxFileSize) {
        const QByteArray chunk = file.read(64 * 1024);
        if (chunk.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                failure = QStringLiteral("Не удалось прочитать список результатов из файла game.hs: %1")
                              .arg(file.errorString());
            break;
        }
        data += chunk;
    }
    if (data.size() > MaxFileSize) {
        data.truncate(MaxFileSize);
        failure = QStringLiteral("Файл списка результатов game.hs слишком велик; прочитаны первые %1 записей.")
                      .arg(MaxFileSize / ScoreRecordSize);
    }

    // Each record goes in as InsertScore would put it: by points, and of equal points the later
    // record first. Sorting the reversed file stably gives that order without quadratic time.
    const qsizetype count = data.size() / ScoreRecordSize;
    const auto* records = reinterpret_cast<const std::uint8_t*>(data.constData());
    std::vector<tScore> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (qsizetype i = count - 1; i >= 0; --i)
        entries.push_back(DecodeScore(records + i * ScoreRecordSize));
    std::stable_sort(entries.begin(), entries.end(),
                     [](const tScore& a, const tScore& b) { return a.Points > b.Points; });
    HighScores.ScoreList.assign(entries.begin(), entries.end());

    if (!failure.isEmpty())
        Report(failure);
}

SaveResult SaveScores()
{
    // Unbuffered: a buffered save file loses an error met while flushing at commit and would put
    // a cut-short list in place of the old one.
    const QString path = ScoreFilePath();
    // The player's data folder is made at the first save; an overridden folder is taken as it is.
    if (HighScores.FolderOverride.isEmpty())
        QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return SaveResult::NotCreated;

    QByteArray data;
    data.reserve(static_cast<qsizetype>(HighScores.ScoreList.size()) * ScoreRecordSize);
    for (const tScore& score : HighScores.ScoreList) {
        const auto record = EncodeScore(score);
        data.append(reinterpret_cast<const char*>(record.data()), ScoreRecordSize);
    }
    // A short write is retried once more, so that the reason for it comes to light.
    qint64 written = 0;
    qint64 step = 0;
    while (written < data.size() && (step = file.write(data.constData() + written, data.size() - written)) > 0)
        written += step;

    // The new list replaces the old file only once it is written whole.
    QString reason;
    if (written != data.size()) {
        reason = file.errorString();
        file.cancelWriting();
    } else if (file.commit()) {
        return SaveResult::Saved;
    } else {
        reason = file.errorString();
    }
    if (reason.isEmpty())
        reason = QStringLiteral("ошибка записи");
    Report(QStringLiteral("Не удалось сохранить список результатов в файл game.hs: %1").arg(reason));
    return SaveResult::WriteFailed;
}

QStringList ScoreLines()
{
    QStringList lines{QStringLiteral("Место\tИмя пользователя\t\tСчёт")};
    int n = 1;
    for (auto it = HighScores.ScoreList.begin(); it != HighScores.ScoreList.end() && n <= ShownScores; ++it, ++n)
        lines << QString::number(n) + QStringLiteral(".\t") + Printable(it->PlayerName) +
                     QStringLiteral("\t\t\t") + QString::number(it->Points);
    return lines;
}
