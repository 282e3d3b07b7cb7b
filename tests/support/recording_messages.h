// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <string>
#include <vector>

#include "engine/services.h"

// Collects the engine's message boxes instead of showing them.
class RecordingMessages : public MessageSink {
public:
    struct Shown {
        std::string text;
        std::string caption;
    };

    void ShowMessage(const std::string& text, const std::string& caption) override
    {
        shown.push_back({text, caption});
    }

    std::vector<Shown> shown;
};

// Where the messages of a call go when the test does not look at them. Null: it keeps nothing.
inline MessageSink& NoMessages()
{
    static NullMessageSink quiet;
    return quiet;
}
