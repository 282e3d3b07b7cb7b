// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "files/player_text.h"

#include <atomic>
#include <vector>

namespace {

// The map check's bot thread builds its lines while the window's thread runs: the hook is read atomically.
std::atomic<TextTranslator> translator{nullptr};

}  // namespace

void SetTextTranslator(TextTranslator newTranslator) { translator.store(newTranslator); }

std::string PlayerText(const char* context, const char* source)
{
    const TextTranslator current = translator.load();
    return current != nullptr ? current(context, source) : std::string(source);
}

std::string FillIn(const std::string& text, std::initializer_list<std::string> values)
{
    const std::vector<std::string> list(values);
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '%' && next >= '1' && next <= '9' &&
            static_cast<std::size_t>(next - '1') < list.size()) {
            result += list[static_cast<std::size_t>(next - '1')];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}
