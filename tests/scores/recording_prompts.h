#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "prompts.h"

// Answers message boxes at once and keeps what they said; puts itself in for its lifetime.
class RecordingPrompts : public Prompts {
public:
    struct Shown {
        QString text;
        QString caption;
    };

    RecordingPrompts() { SetUserPrompts(this); }
    ~RecordingPrompts() override { SetUserPrompts(nullptr); }

    Answer Message(const QString& text, const QString& caption, Buttons) override
    {
        shown.push_back({text, caption});
        // Stands for the timer ticks that go on while a real message box is open.
        if (whileShown)
            whileShown();
        return Answer::Ok;
    }
    std::optional<QString> OpenFile(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> SaveFile(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }

    std::vector<Shown> shown;
    std::function<void()> whileShown;
};
