// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "language/language.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "dialogs/rules_and_manual.h"
#include "engine/map_file.h"
#include "engine/services.h"
#include "files/player_text.h"
#include "scores/high_score.h"
#include "support/fake_prompts.h"
#include "support/recording_messages.h"
#include "support/temp_folder.h"

namespace {

// One row of the table: a list in the form QLocale::uiLanguages() returns, with the most preferred
// language first, and the language the game should take from it.
struct SystemCase {
    QStringList uiLanguages;
    Language expected;
};

// The first language the game has wins; C, POSIX or nothing at all keep the texts as written; any
// other language gets English.
TEST(LanguageOfSystemTest, TakesTheFirstLanguageTheGameHas)
{
    // Order matters, not mere presence: "de, ru, en" passes over German and gives Russian, while
    // "de, en, ru" gives English. "C" keeps the Russian texts only when nothing else follows it:
    // "C, de" gives English, as "de" alone does.
    const SystemCase cases[] = {
        {{QStringLiteral("ru-RU"), QStringLiteral("ru-Cyrl-RU"), QStringLiteral("ru")}, Language::Russian},
        {{QStringLiteral("en-US"), QStringLiteral("en-Latn-US"), QStringLiteral("en")}, Language::English},
        {{QStringLiteral("en-GB")}, Language::English},
        {{QStringLiteral("de-DE"), QStringLiteral("de")}, Language::English},
        {{QStringLiteral("uk-UA"), QStringLiteral("uk")}, Language::English},
        {{QStringLiteral("C")}, Language::Russian},
        {{QStringLiteral("POSIX")}, Language::Russian},
        {{}, Language::Russian},
        {{QString()}, Language::Russian},
        {{QStringLiteral("en"), QStringLiteral("ru")}, Language::English},
        {{QStringLiteral("de"), QStringLiteral("ru"), QStringLiteral("en")}, Language::Russian},
        {{QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("ru")}, Language::English},
        {{QStringLiteral("C"), QStringLiteral("en")}, Language::English},
        {{QStringLiteral("C"), QStringLiteral("de")}, Language::English},
    };
    for (const SystemCase& c : cases)
        EXPECT_EQ(LanguageOfSystem(c.uiLanguages), c.expected)
            << qPrintable(c.uiLanguages.join(QLatin1Char(',')));
}

// One command line without the program's name, the language it should lead to, and whether a word
// about it is expected on the error stream. An argument may be null, as one row has it.
struct SwitchCase {
    std::vector<const char*> arguments;
    Language expected;
    bool told;  // a word on the error stream
};

TEST(ChooseLanguageTest, TheFirstLangSwitchDecidesAndAnUnknownOneFallsBackToTheSystem)
{
    const QStringList german{QStringLiteral("de-DE")};  // English, unless a switch says otherwise
    const SwitchCase cases[] = {
        {{}, Language::English, false},
        {{"-f"}, Language::English, false},
        {{"--lang=ru"}, Language::Russian, false},
        {{"-f", "--lang=en"}, Language::English, false},
        {{"--lang=ru", "--lang=en"}, Language::Russian, false},
        {{"--lang=de"}, Language::English, true},
        {{"--lang="}, Language::English, true},
        {{"--lang"}, Language::English, true},
        {{"--lang=RU"}, Language::English, true},
        {{"--lang=de", "--lang=ru"}, Language::English, true},
        {{"--language=ru", "--langs"}, Language::English, false},
        {{nullptr, "--lang=ru"}, Language::Russian, false},
    };
    // The first switch decides even when it is unknown: "--lang=de" before "--lang=ru" gives the
    // system's choice and a message, and the second switch is not used. The value is
    // case-sensitive, so "RU" counts as unknown, while "--language=ru" and "--langs" are other
    // switches and pass without a word.
    for (const SwitchCase& c : cases) {
        // Each case gets a new, empty file as its error stream, so a position above 0 afterwards
        // means that this case wrote something. Closing it also deletes it.
        std::FILE* err = std::tmpfile();
        ASSERT_NE(err, nullptr);
        EXPECT_EQ(ChooseLanguage(c.arguments, german, err), c.expected) << c.arguments.size();
        EXPECT_EQ(std::ftell(err) > 0, c.told) << (c.arguments.empty() ? "" : c.arguments[0]);
        std::fclose(err);
    }
}

// The game's texts in English and back: the Qt side, the side without Qt, and Qt's own texts.
TEST(LanguageTextsTest, EnglishReachesEveryPartAndGoesAwayWithTheObject)
{
    {
        // The texts are in force while this object lives. The block ends its life, and the two
        // checks after it need the translators to be gone.
        LanguageTexts english(Language::English);
        EXPECT_EQ(QCoreApplication::translate("ScreenFlow", "Новая игра"), QStringLiteral("New game"));
        EXPECT_EQ(PlayerText("MapFile", "Ошибка"), "Error");
        // The text is looked up with its "%1" still in it and filled in afterwards. Filled first,
        // it would no longer equal the source text in the catalogue and would not be translated.
        EXPECT_EQ(FillIn(PlayerText("MapFile",
                                    "Файл карты %1 повреждён: в нём меньше 150 записей. Карта не загружена."),
                         {"«x.tsl»"}),
                  "The map file «x.tsl» is damaged: it has fewer than 150 records. The map was not loaded.");
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("File &name:"));
    }
    EXPECT_EQ(QCoreApplication::translate("ScreenFlow", "Новая игра"), QStringLiteral("Новая игра"));
    EXPECT_EQ(PlayerText("MapFile", "Ошибка"), "Ошибка");
    {
        // Russian is the language the game's texts are written in, so they come out unchanged.
        // Only Qt's own texts, which are written in English, need a translation here.
        LanguageTexts russian(Language::Russian);
        EXPECT_EQ(QCoreApplication::translate("ScreenFlow", "Новая игра"), QStringLiteral("Новая игра"));
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("&Имя файла:"))
            << "install qt6-translations-l10n";
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    }
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("File &name:"));
}

// The English rules are written for the game as it plays now: every key it has is named in them. The
// Russian ones stay as they always were.
TEST(RulesTextTest, TheEnglishRulesNameEveryKeyOfTheGame)
{
    // RulesText answers in the language in force at the call, so the Russian lines are taken
    // before the English object exists. Taken later, they would be the English ones and the
    // comparison below would fail.
    const QStringList russian = RulesText();
    LanguageTexts english(Language::English);
    // All lines are searched as one string, so it does not matter in which line a key stands. A
    // phrase split over two lines would not be found, because a line break stands between its
    // words.
    const QString rules = RulesText().join(QLatin1Char('\n'));
    // The space in "P " matters: the word "Pause" alone cannot satisfy it, so the P key must be
    // named for itself.
    for (const char* key : {"Left and Right arrows",
                            "Shift+Left",
                            "Shift+Right",
                            "Up arrow",
                            "Esc",
                            "P ",
                            "Pause",
                            "M switches the sound",
                            "Down and Tab",
                            "Shift+Tab",
                            "Home",
                            "End",
                            "Enter",
                            "Space",
                            "(L)",
                            "(O)",
                            "(C)",
                            "(F)",
                            "(B)",
                            "1 to 6",
                            "7 a random",
                            "Shift+F4",
                            "Shift+F3",
                            "Shift+F2",
                            "Ctrl+Z",
                            "Ctrl+Y",
                            "Ctrl+Shift+Z",
                            "F9",
                            "F8",
                            "F10",
                            "F1",
                            "F6"})
        EXPECT_TRUE(rules.contains(QString::fromUtf8(key))) << key;
    EXPECT_NE(RulesText(), russian);
    // The number of lines and the first line hold the Russian text in place; a line added to or
    // taken out of it shows up here.
    EXPECT_EQ(russian.size(), 53);
    EXPECT_EQ(russian.front(), QStringLiteral("Игра: \"Orvanta\""));
}

// Placeholders are how names and numbers get into a text: a translation that loses one, or gains
// one its source lacks, would show a wrong or a missing value.
TEST(TranslationFilesTest, EveryTranslationIsFinishedAndKeepsThePlaceholdersOfItsSource)
{
    // The catalogue is read from the source tree as XML, not in its compiled form, because the
    // marks for unfinished entries are wanted.
    QFile file(QStringLiteral(ORVANTA_SOURCE_DIR "/translations/orvanta_en.ts"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // Matches a percent sign with a digit from 1 to 9, or with v or m. Other percent signs are
    // plain text, so "100% sure" has no placeholder.
    const QRegularExpression placeholder(QStringLiteral("%[1-9]|%v|%m"));
    auto placeholders = [&](const QString& text) {
        std::multiset<QString> found;
        for (const QRegularExpressionMatch& m : placeholder.globalMatch(text))
            found.insert(m.captured());
        return found;
    };
    int messages = 0;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // In a .ts file the source stands before its translation within a message, so this
        // variable holds the text that belongs to the next translation element.
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            ++messages;
            // The attribute has to be read before readElementText, which moves the reader on to
            // the closing tag. Any type counts as not finished, so entries marked as vanished or
            // obsolete fail as well.
            const bool unfinished = !xml.attributes().value(QLatin1String("type")).isEmpty();
            // readElementText raises an error when it meets a child element. A translation with
            // plural forms inside would therefore end the loop and be reported by hasError below.
            const QString translation = xml.readElementText();
            EXPECT_FALSE(unfinished) << qPrintable(source);
            EXPECT_FALSE(translation.trimmed().isEmpty()) << qPrintable(source);
            // Distinct placeholders must match; "%1 and %1" may say it once.
            const auto a = placeholders(source), b = placeholders(translation);
            EXPECT_EQ(std::set<QString>(a.begin(), a.end()), std::set<QString>(b.begin(), b.end()))
                << qPrintable(source) << " -> " << qPrintable(translation);
        }
    }
    // atEnd() is also true after an error, so a damaged file ends the loop like a complete one.
    // Only this check tells the two apart, and the count after it catches a file without any
    // translation.
    EXPECT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    EXPECT_GT(messages, 0);
}

// The names in game.hs stay CP1251 and the map file stays the map, whatever language the game speaks.
TEST(FilesOfEachLanguageTest, ScoresAndMapsAreWrittenTheSameInBothLanguages)
{
    std::vector<std::uint8_t> scores[2], maps[2];
    for (const Language language : {Language::Russian, Language::English}) {
        // The comparison gives 0 for Russian and 1 for English, which is the index of this
        // language's bytes in both arrays.
        const int i = language == Language::English;
        LanguageTexts texts(language);
        TempFolder folder;
        FakePrompts prompts;
        HighScoreState state(prompts);
        // The scores go to the temporary folder, a new one for each language, so the second pass
        // cannot find the first one's file.
        state.FolderOverride = QString::fromStdString(folder.Path().string());
        state.InsertScore({QStringLiteral("Пользователь"), 120});
        state.InsertScore({QStringLiteral("Player"), 50});
        ASSERT_EQ(state.SaveScores(), SaveResult::Saved);
        scores[i] = folder.Read("game.hs");
        // A second state reads the file back, so the names checked below come from the disk and
        // not from the list that was saved. It needs the same folder override to find the file.
        HighScoreState loaded(prompts);
        loaded.FolderOverride = state.FolderOverride;
        loaded.LoadScores();
        ASSERT_EQ(loaded.ScoreList.size(), 2u);
        EXPECT_EQ(loaded.ScoreList.front().PlayerName, QStringLiteral("Пользователь"));

        // The braces clear the whole grid, so the one ball set below is the only difference from
        // an empty map, and no chance value can get into the files that are compared.
        BallGrid grid{};
        grid[3][2].Present = true;
        grid[3][2].Color = 4;
        RecordingMessages messages;
        ASSERT_TRUE(WriteMap(grid, folder.File("a.tsl"), messages));
        maps[i] = folder.Read("a.tsl");
    }
    // The size is asserted first because a byte is read by index below, and an empty result would
    // make that read go out of bounds. Two inserted scores make two records.
    ASSERT_EQ(scores[0].size(), 2u * ScoreRecordSize);
    EXPECT_EQ(scores[0], scores[1]);
    EXPECT_EQ(maps[0], maps[1]);
    // "П" of the first name is 0xCF in CP1251; its first byte is the name's length.
    EXPECT_EQ(scores[0][1], 0xCF);
}

// One start of the program: the locale variables it gets, its switches, and whether it should
// speak English or otherwise Russian. The name also becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct LocaleCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> environment;
    QStringList arguments;
    bool english;
};

std::string CaseName(const ::testing::TestParamInfo<LocaleCase>& info) { return info.param.name; }
// GoogleTest finds this overload through the type's namespace and prints the case by name. Without
// it the object's raw bytes would be printed, pointers included, which differ from run to run.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

// The program as it starts under a locale setting: the language it picks, and that its menus, its
// engine's messages, "--help", Qt's own texts and a question box's buttons all speak it.
TEST_P(LocaleTest, EveryTextFollowsTheLanguageTheSystemOrTheSwitchGives)
{
    const LocaleCase& c = GetParam();
    // The inherited environment is kept because the probe may need its other entries, such as
    // library paths, to start.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The machine's own locale settings are taken out before the case's are put in. Otherwise an
    // LC_ALL from outside would override a case's LANG, and the case with no variables would
    // follow the machine.
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE"})
        environment.remove(QString::fromLatin1(name));
    for (const auto& [name, value] : c.environment)
        environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    // The offscreen platform lets the probe open its question box on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A process of its own is needed for each case, since the locale is taken from the environment
    // at the start and the language is chosen before the application object is made.
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(LANGUAGE_PROBE), c.arguments);
    // The wait is up to two minutes. The probe gives up much sooner if its box does not appear:
    // after 2000 polls 5 ms apart, about ten seconds. A probe that cannot be started fails here
    // too.
    ASSERT_TRUE(probe.waitForFinished(120000));
    const QString out = QString::fromUtf8(probe.readAllStandardOutput());
    // The probe returns 1 when it read no button texts. Its output and its error stream are added
    // to the message, since the code alone would not show how far it came.
    ASSERT_EQ(probe.exitCode(), 0) << qPrintable(out)
                                   << qPrintable(QString::fromUtf8(probe.readAllStandardError()));
    // The whole output is compared, so the lines must stand in the order in which the probe prints
    // them. Each button's text ends with a bar, the last one included.
    const QString expected = c.english
        ? QStringLiteral("language=en\n"
                         "menu=New game\n"
                         "engine=Error\n"
                         "qt=File &name:\n"
                         "help=Usage: orvanta [-f] [--lang=ru|en] [--help] [--version]\n"
                         "buttons=Yes|No|Cancel|\n")
        : QStringLiteral("language=ru\n"
                         "menu=Новая игра\n"
                         "engine=Ошибка\n"
                         "qt=&Имя файла:\n"
                         "help=Использование: orvanta [-f] [--lang=ru|en] [--help] [--version]\n"
                         "buttons=Да|Нет|Отмена|\n");
    EXPECT_EQ(out, expected);
}

// The cases follow the usual order of the variables: LC_ALL and LC_MESSAGES go before LANG, and a
// LANGUAGE list before LANG. With "de:ru" the list passes over German and gives Russian, although
// LANG alone, de_DE, would give English. A known switch beats them all; an unknown one leaves the
// choice to the system.
INSTANTIATE_TEST_SUITE_P(
    Settings, LocaleTest,
    ::testing::Values(
        LocaleCase{"Russian", {{"LANG", "ru_RU.UTF-8"}}, {}, false},
        LocaleCase{"English", {{"LANG", "en_US.UTF-8"}}, {}, true},
        LocaleCase{"German", {{"LANG", "de_DE.UTF-8"}}, {}, true},
        LocaleCase{"C", {{"LANG", "C"}}, {}, false}, LocaleCase{"CUtf8", {{"LANG", "C.UTF-8"}}, {}, false},
        LocaleCase{"Nothing", {}, {}, false},
        LocaleCase{"LanguageListFirst", {{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "en:ru"}}, {}, true},
        LocaleCase{"LanguageListSkipsUnknown", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de:ru"}}, {}, false},
        LocaleCase{"MessagesOverLang", {{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, {}, true},
        LocaleCase{"AllOverLang", {{"LANG", "en_US.UTF-8"}, {"LC_ALL", "ru_RU.UTF-8"}}, {}, false},
        LocaleCase{"SwitchEnglish", {{"LANG", "ru_RU.UTF-8"}}, {QStringLiteral("--lang=en")}, true},
        LocaleCase{"SwitchRussian",
                   {{"LANG", "en_US.UTF-8"}},
                   {QStringLiteral("-f"), QStringLiteral("--lang=ru")},
                   false},
        LocaleCase{"SwitchUnknown", {{"LANG", "en_US.UTF-8"}}, {QStringLiteral("--lang=de")}, true}),
    CaseName);

}  // namespace
