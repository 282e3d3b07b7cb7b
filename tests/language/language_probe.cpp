// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// Starts as the program does, the language first, and prints what a player would read: the language
// chosen, a menu caption, a message of the rules' engine, one of Qt's own texts, the first line of
// "--help", and the buttons of a real question box. Arguments are the program's.
#include <QAbstractButton>
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <span>
#include <string>

#include "files/player_text.h"
#include "language/language.h"
#include "platform/data_files.h"
#include "platform/prompts.h"
#include "shell/info_switches.h"

int main(int argc, char** argv)
{
    const std::span<const char* const> arguments{argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)};
    LanguageTexts texts(ChooseLanguage(arguments, QLocale::system().uiLanguages(), stderr));
    const char* const help[] = {"--help"};
    const std::string helpText = InfoSwitchAnswer(help).value_or(std::string());
    QApplication app(argc, argv);
    texts.Install();

    std::printf("language=%s\n", qPrintable(LanguageCode(texts.Current())));
    std::printf("menu=%s\n", qPrintable(QCoreApplication::translate("ScreenFlow", "Новая игра")));
    std::printf("engine=%s\n", PlayerText("MapFile", "Ошибка").c_str());
    std::printf("qt=%s\n", qPrintable(QCoreApplication::translate("QFileDialog", "File &name:")));
    std::printf("help=%s\n", helpText.substr(0, helpText.find('\n')).c_str());

    // The question box is read while it is open, then answered with its last button.
    QString buttons;
    QTimer poll;
    int tries = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            if (++tries > 2000)
                QApplication::exit(1);
            return;
        }
        poll.stop();
        for (QMessageBox::StandardButton which : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            buttons += box->button(which)->text() + QLatin1Char('|');
        box->button(QMessageBox::Cancel)->click();
    });
    poll.start(5);
    const DataFolders data;
    QtPrompts prompts(data);
    prompts.Message(QStringLiteral("?"), QStringLiteral("?"), Prompts::Buttons::YesNoCancel);
    std::printf("buttons=%s\n", qPrintable(buttons));
    return buttons.isEmpty() ? 1 : 0;
}
