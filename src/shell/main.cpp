// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <chrono>
#include <malloc.h>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QSettings>

#include "dialogs/about.h"
#include "editor/recovery_copy.h"
#include "language/language.h"
#include "platform/data_files.h"
#include "platform/desktop.h"
#include "platform/file_names.h"
#include "platform/fonts.h"
#include "platform/logging.h"
#include "scores/high_score_window.h"
#include "platform/prompts.h"
#include "dialogs/rules_and_manual.h"
#include "engine/services.h"
#include "shell/info_switches.h"
#include "shell/map_recovery.h"
#include "shell/orvanta.h"
#include "shell/tform1.h"
#include "shell/window_state.h"
#include "sound/al_player.h"
#include "sound/sound_files.h"
#include "sound/sound_switch.h"

int main(int argc, char** argv)
{
    const std::span<const char* const> arguments{argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)};
    // The language first: "--help" speaks it too. Qt's own texts follow it.
    LanguageTexts texts(ChooseLanguage(arguments, QLocale::system().uiLanguages(), stderr));
    // "--version" and "--help" answer before Qt starts, so they need no display.
    if (argc > 1)
        if (const std::optional<std::string> answer = InfoSwitchAnswer(arguments))
            return PrintInfoAnswer(*answer, stdout, stderr);

    // Pictures come and go with the screens: each block of 128 KiB or more is given back to the system
    // when freed. Left to itself the allocator raises that bound to the largest block freed so far,
    // and the freed room of later pictures would stay with the program.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    QApplication app(argc, argv);
    // The lower-case name names the player's data folder; the window keeps its title "Orvanta".
    QApplication::setApplicationName(QStringLiteral("orvanta"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvanta.Orvanta"));
    UseGameFonts();
    texts.Install();
    QIcon icon;
    const QDir icons(QStringLiteral(":/icons"));
    // The window system is handed every size of the window's icon, for every window, so only the
    // small ones a title bar or a task list shows go to it; the large ones serve the desktop's
    // launchers from the installed icon theme.
    for (const QString& name : icons.entryList(QDir::Files))
        if (QFileInfo(name).completeBaseName().toInt() <= 64)
            icon.addFile(icons.filePath(name));
    QApplication::setWindowIcon(icon);
    const DataFolders data = DataFolders::OfProgram();
    qCInfo(LogFiles, "run folder %s, installed data folder %s, player's data folder %s, settings %s",
           qUtf8Printable(QDir::currentPath()), qUtf8Printable(data.Installed()),
           qUtf8Printable(PlayerDataFolder()), qUtf8Printable(SettingsFilePath()));

    SeededRandom random(static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));

    // The sounds come from the folder the game runs in, like its pictures, or else from the installed
    // data folder; the player's on/off choice from our own settings file. With the sound off no
    // device is opened. A settings file that is no plain small file is left alone: sound on.
    const std::unique_ptr<QSettings> settings = OpenSettings(SettingsFilePath());
    AlSoundPlayer player(LocalPath(DataFolderPath(data, QString::fromLatin1(SoundFolder))));
    SoundSwitch sound(player, settings.get());

    // The editor's unsaved map survives a kill; only one running program keeps a copy.
    // Without a data folder of the player's there is no place for it.
    const QString playerData = PlayerDataFolder();
    RecoveryCopy recovery(playerData.isEmpty() ? std::string()
                                               : LocalPath(playerData + QStringLiteral("/recovery")));

    // The message boxes belong to the main window once it is made.
    QtPrompts prompts(data);
    QtDesktop desktop;
    PromptMessages messages(prompts);

    // The program's objects: the play, the editor, the pictures, the menu, the scores and the window's
    // flags, all held by one owner that lends them out.
    Orvanta orvanta({.sounds = sound,
                     .random = random,
                     .messages = messages,
                     .prompts = prompts,
                     .desktop = desktop,
                     .data = data,
                     .recoveryCopy = &recovery});
    ParseCommandLine(QApplication::arguments().mid(1), orvanta.shell);

    TForm1 form1(orvanta);
    prompts.SetParent(&form1);
    // The windows opened from the menus belong to the main window: they open over it and stay above it.
    TForm3 form3(&form1);
    TForm4 form4(&form1);
    TForm5 form5(orvanta.highScores, &form1);
    form1.SetModalWindows(&form3, &form4, &form5);
    form1.SetSoundSwitch(&sound);
    form1.show();
    const int result = QApplication::exec();
    orvanta.recovery.AtEnd();
    return result;
}
