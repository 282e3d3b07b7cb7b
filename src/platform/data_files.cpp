// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "platform/data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "platform/file_names.h"

// Turns bare file names into paths to read from and picks folders to write to. Reading tries the
// current folder, then the installed one held by DataFolders, and falls back to the name as given.
// Writing goes by trial: CanCreateFilesIn makes a probe file, and PlayerMapFolder walks its
// candidates until one passes. The open and save proposals build on both, and an empty installed
// folder makes them act as for a portable game.
QString DataFolderBeside(const QString& programFolder)
{
    return QDir::cleanPath(programFolder + QLatin1Char('/') + QStringLiteral(ORVANTA_DATA_FROM_BIN));
}

DataFolders::DataFolders(const QString& installed)
    : installed_(installed.isEmpty() ? QString() : QDir::cleanPath(installed))
{}

DataFolders DataFolders::OfProgram()
{
    const QString program = QCoreApplication::applicationDirPath();
    return program.isEmpty() ? DataFolders() : DataFolders(DataFolderBeside(program));
}

QString DataFilePath(const DataFolders& data, const QString& name)
{
    if (QFileInfo::exists(name))
        return name;
    const QString& folder = data.Installed();
    if (!folder.isEmpty()) {
        const QString installed = folder + QLatin1Char('/') + name;
        if (QFileInfo(installed).isFile())
            return installed;
    }
    return name;
}

QString DataFolderPath(const DataFolders& data, const QString& name)
{
    if (QFileInfo(name).isDir())
        return name;
    const QString& folder = data.Installed();
    if (!folder.isEmpty()) {
        const QString installed = folder + QLatin1Char('/') + name;
        if (QFileInfo(installed).isDir())
            return installed;
    }
    return name;
}

QStringList InstalledMaps(const DataFolders& data)
{
    const QString& folder = data.Installed();
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    QStringList maps;
    // Names compare as text, so level10.tsl comes before level2.tsl. A folder that does not exist
    // gives an empty list.
    for (const QString& name : dir.entryList({MapPattern}, QDir::Files, QDir::Name))
        maps << dir.filePath(name);
    return maps;
}

bool CanCreateFilesIn(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    // The X's are replaced to form an unused name, so no existing file is touched, and the probe
    // is deleted when it goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".orvanta-probe-XXXXXX")));
    return probe.open();
}

QString PlayerDataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say: it would put the player's
    // files under whatever folder the game was started from, where a start from elsewhere never finds
    // them. Its place is the default one then.
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty() || !QDir::isRelativePath(dataHome))
        return folder;
    const QString fallback = QDir::homePath() + QStringLiteral("/.local/share");
    // The folder may carry the relative value cleaned, made absolute or as given, so each form is
    // tried. With "data" and "data/game", mid(4) leaves "/game", which is put after the fallback.
    // The '/' in the test keeps "data2/game" from matching.
    for (const QString& given : {QDir::cleanPath(dataHome), QDir(dataHome).absolutePath(), dataHome})
        if (folder == given || folder.startsWith(given + QLatin1Char('/')))
            return QDir::cleanPath(fallback + QLatin1Char('/') + folder.mid(given.size()));
    return folder;
}

bool InstalledGame(const DataFolders& data)
{
    const QString& folder = data.Installed();
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

namespace {

// The player's own maps folder, whether or not it has been made; empty when there is no data folder.
QString PlayerMapsPath()
{
    const QString player = PlayerDataFolder();
    return player.isEmpty() ? QString() : QDir(player).filePath(QStringLiteral("maps"));
}

}  // namespace

QString PlayerMapFolder(const DataFolders& data)
{
    if (InstalledGame(data) && !PlayerMapsPath().isEmpty()) {
        const QString maps = PlayerMapsPath();
        // mkpath also succeeds for a folder that is already there, perhaps write-protected, so the
        // probe still has to decide.
        if (QDir().mkpath(maps) && CanCreateFilesIn(maps))
            return maps;
    }
    const QString current = QDir::currentPath();
    if (CanCreateFilesIn(current))
        return current;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (CanCreateFilesIn(documents))
        return documents;
    // The last resort is returned without a probe, so a caller must still expect a write to fail.
    return QDir::homePath();
}

QString MapOpenStart(const DataFolders& data, const QString& proposedName)
{
    if (!InstalledGame(data))
        return proposedName;
    const QString maps = PlayerMapsPath();
    // Only looks: a maps folder not made yet lists as empty, and opening a map does not create it.
    if (!maps.isEmpty() && !QDir(maps).entryList({MapPattern}, QDir::Files).isEmpty())
        return maps;
    const QDir levels(data.Installed());
    return QFileInfo(levels.filePath(proposedName)).isFile() ? levels.filePath(proposedName) : levels.path();
}

QString MapSaveProposal(const DataFolders& data, const QString& fileName)
{
    if (!fileName.contains(QLatin1Char('/')))
        return fileName;
    const QFileInfo file(fileName);
    if (CanCreateFilesIn(file.absolutePath()))
        return fileName;
    // Only the last part of the name is kept. Asking for the folder may create the player's maps
    // folder.
    return QDir(PlayerMapFolder(data)).filePath(file.fileName());
}
