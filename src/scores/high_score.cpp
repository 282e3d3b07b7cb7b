#include "scores/high_score.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

#include "files/little_endian.h"
#include "files/safe_write.h"
#include "platform/prompts.h"
#include "scores/cp1251.h"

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

QString ScoreFilePath() { return ProgramFolder() + ScoreFileName; }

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
    std::vector<std::uint8_t> data;
    data.reserve(HighScores.ScoreList.size() * ScoreRecordSize);
    for (const tScore& score : HighScores.ScoreList) {
        const auto record = EncodeScore(score);
        data.insert(data.end(), record.begin(), record.end());
    }
    const ReplaceOutcome outcome =
        ReplaceFile(QFile::encodeName(ScoreFilePath()).toStdString(), data.data(), data.size());
    switch (outcome.stage) {
    case ReplaceOutcome::Stage::Replaced:
        return SaveResult::Saved;
    case ReplaceOutcome::Stage::NotCreated:
        return SaveResult::NotCreated;
    case ReplaceOutcome::Stage::NotWritten:
        break;
    }
    Report(QStringLiteral("Не удалось сохранить список результатов в файл game.hs: %1")
               .arg(QString::fromStdString(outcome.reason)));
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
