// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/prompts.h"

// Answers message boxes and file dialogs without showing anything.
class FakePrompts : public Prompts {
public:
    struct Shown {
        QString text;
        QString caption;
        Buttons buttons;
    };

    Answer Message(const QString& text, const QString& caption, Buttons buttons) override
    {
        shown.push_back({text, caption, buttons});
        // Stands for the timer ticks that go on while a real message box is open.
        if (whileShown)
            whileShown();
        if (!answers.empty()) {
            const Answer a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }

    std::optional<QString> OpenFile(const QString& filter, const QString& initialName) override
    {
        openRequests.push_back({filter, initialName});
        return openAnswer;
    }

    std::optional<QString> SaveFile(const QString& filter, const QString& initialName,
                                    const QString&) override
    {
        saveRequests.push_back({filter, initialName});
        if (!saveAnswers.empty()) {
            const std::optional<QString> a = saveAnswers.front();
            saveAnswers.pop_front();
            return a;
        }
        return saveAnswer;
    }

    std::vector<Shown> shown;
    std::function<void()> whileShown;
    std::deque<Answer> answers;
    std::vector<std::pair<QString, QString>> openRequests;
    std::optional<QString> openAnswer;
    std::optional<QString> saveAnswer;
    std::deque<std::optional<QString>> saveAnswers;  // answered first, one per dialog
    std::vector<std::pair<QString, QString>> saveRequests;
};
