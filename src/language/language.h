// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QStringList>
#include <QTranslator>

#include <cstdio>
#include <optional>
#include <span>

// The languages the game speaks. Its texts are written in Russian; every other language is a translation.
enum class Language { Russian, English };

// "ru" or "en": the name of the switch's value and of the translation's file.
QString LanguageCode(Language language);

// The language a "--lang=ru" or "--lang=en" argument asks for; nullopt for any other argument. An
// argument that starts "--lang" but names no language of the game is reported in invalid.
std::optional<Language> LanguageSwitch(const char* argument, bool* invalid = nullptr);

// The first of the user's languages (as QLocale::uiLanguages gives them, first preferred) that the game
// has; Russian where none is given or the locale is C or POSIX, English for any other language.
Language LanguageOfSystem(const QStringList& uiLanguages);

// The language of a command line: its first "--lang=" switch, or else the system's. A switch naming no
// language of the game is told on err and the system's language used.
Language ChooseLanguage(std::span<const char* const> arguments, const QStringList& uiLanguages,
                        std::FILE* err);

// The game's texts and Qt's own (file dialogs, standard buttons) in one language, for as long as the
// object lives. Made before the application object, so that "--help" speaks the language too; Install
// hands the translators to the application once it exists. One at a time.
class LanguageTexts {
public:
    explicit LanguageTexts(Language language);
    ~LanguageTexts();
    LanguageTexts(const LanguageTexts&) = delete;
    LanguageTexts& operator=(const LanguageTexts&) = delete;

    void Install();
    Language Current() const { return language_; }

private:
    Language language_;
    QTranslator game_;
    QTranslator qt_;
    bool gameLoaded_ = false;
    bool qtLoaded_ = false;
    bool installed_ = false;
};
