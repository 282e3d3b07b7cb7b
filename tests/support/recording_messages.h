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

    RecordingMessages() { SetMessageSink(this); }
    ~RecordingMessages() override { SetMessageSink(nullptr); }

    void ShowMessage(const std::string& text, const std::string& caption) override
    {
        shown.push_back({text, caption});
    }

    std::vector<Shown> shown;
};
