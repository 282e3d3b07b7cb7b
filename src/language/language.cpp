// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "language/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include <atomic>
#include <cstdio>
#include <string>
#include <string_view>

#include "files/player_text.h"

namespace {

// The game's translator as the parts without Qt read it, through PlayerText; none for Russian.
std::atomic<const QTranslator*> gameTexts{nullptr};

// PlayerText calls this through the hook that LanguageTexts sets. An empty result from Qt means
// the text has no translation, and the written one is returned instead.
std::string TranslateForPlayer(const char* context, const char* source)
{
    // Loaded once, so that the null check and the call use the same pointer even if another thread
    // stores a new one in between.
    const QTranslator* texts = gameTexts.load();
    const QString translated = texts != nullptr ? texts->translate(context, source) : QString();
    return translated.isEmpty() ? std::string(source) : translated.toStdString();
}

}  // namespace

QString LanguageCode(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ru");
}

std::optional<Language> LanguageSwitch(const char* argument, bool* invalid)
{
    if (invalid != nullptr)
        *invalid = false;
    if (argument == nullptr)
        return std::nullopt;
    const std::string_view text(argument);
    if (text == "--lang=ru")
        return Language::Russian;
    if (text == "--lang=en")
        return Language::English;
    // "--lang" and "--lang=de" are reported as invalid. "--language" is not: it is neither equal
    // to "--lang" nor does it start with "--lang=".
    if (invalid != nullptr && (text == "--lang" || text.starts_with("--lang=")))
        *invalid = true;
    return std::nullopt;
}

Language LanguageOfSystem(const QStringList& uiLanguages)
{
    // Only remembered, because a language the game has may still follow: "de-DE", "ru-RU" gives
    // Russian, "de-DE" alone gives English, and an empty list gives Russian.
    bool otherLanguage = false;
    for (const QString& tag : uiLanguages) {
        if (tag.isEmpty() || tag == QLatin1String("C") || tag == QLatin1String("POSIX"))
            continue;
        const QLocale::Language language = QLocale(tag).language();
        if (language == QLocale::Russian)
            return Language::Russian;
        if (language == QLocale::English)
            return Language::English;
        // QLocale falls back to C for a tag it does not understand, so such a tag does not count
        // as another language.
        if (language != QLocale::C && language != QLocale::AnyLanguage)
            otherLanguage = true;
    }
    // The texts as they are written serve where the system names no language.
    return otherLanguage ? Language::English : Language::Russian;
}

Language ChooseLanguage(std::span<const char* const> arguments, const QStringList& uiLanguages,
                        std::FILE* err)
{
    // The first switch decides, good or bad: after "--lang=en" a later "--lang=ru" is not looked
    // at, and "--lang=de --lang=en" ends with the system's language.
    for (const char* argument : arguments) {
        bool invalid = false;
        if (const std::optional<Language> chosen = LanguageSwitch(argument, &invalid))
            return *chosen;
        if (invalid) {
            // Told in both languages: the one it meant to choose is not known yet.
            std::fprintf(err,
                         "orvanta: %s: нет такого языка, есть --lang=ru и --lang=en; "
                         "no such language, there are --lang=ru and --lang=en\n",
                         argument);
            break;
        }
    }
    return LanguageOfSystem(uiLanguages);
}

LanguageTexts::LanguageTexts(Language language) : language_(language)
{
    // Russian is what the texts are written in: only Qt's own need a translation then.
    if (language != Language::Russian) {
        gameLoaded_ = game_.load(QStringLiteral(":/i18n/orvanta_%1.qm").arg(LanguageCode(language)));
        if (!gameLoaded_)
            std::fprintf(stderr, "orvanta: the game's %s texts are missing\n",
                         qPrintable(LanguageCode(language)));
    }
    // Loaded for Russian too, since Qt's own texts are written in English. A failure is only noted
    // in qtLoaded_, and Install then leaves this translator out.
    qtLoaded_ = qt_.load(QStringLiteral("qtbase_") + LanguageCode(language),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Stored before the hook is set, so that TranslateForPlayer finds the texts from its first
    // call. Null makes it return every text as written.
    gameTexts.store(gameLoaded_ ? &game_ : nullptr);
    SetTextTranslator(TranslateForPlayer);
    // Does nothing while there is no application object; Install must then be called again once
    // there is one.
    Install();
}

LanguageTexts::~LanguageTexts()
{
    // The hook and the pointer are taken back here because game_ is destroyed right after this
    // body, and a later PlayerText call must not reach it.
    SetTextTranslator(nullptr);
    gameTexts.store(nullptr);
    // The application object may be gone before this one, and then there is nothing to remove the
    // translators from.
    if (installed_ && QCoreApplication::instance() != nullptr) {
        QCoreApplication::removeTranslator(&game_);
        QCoreApplication::removeTranslator(&qt_);
    }
}

void LanguageTexts::Install()
{
    // A second call changes nothing, so the constructor and a later caller may both call this.
    if (installed_ || QCoreApplication::instance() == nullptr)
        return;
    if (gameLoaded_)
        QCoreApplication::installTranslator(&game_);
    if (qtLoaded_)
        QCoreApplication::installTranslator(&qt_);
    installed_ = true;
}
