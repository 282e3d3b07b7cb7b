// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "shell/info_switches.h"

#include <QtGlobal>

#include <cerrno>
#include <string_view>

#include "files/player_text.h"
#include "files/system_reason.h"
#include "shell/program_version.h"

namespace {

// In the player's language when the program has chosen one (PlayerText).
const char* const HelpText = QT_TRANSLATE_NOOP(
    "InfoSwitches",
    "Использование: orvanta [-f] [--lang=ru|en] [--help] [--version]\n"
    "Орванта: стреляйте цветными шариками в висящую гроздь шаров и очистите поле.\n"
    "\n"
    "  -f, -F, /f, /F  полноэкранный режим: картинка 330 x 630 в центре чёрного экрана\n"
    "  --lang=ru|en    язык игры: русский или английский; без него язык берётся из системы\n"
    "  --help          показать эту справку и выйти\n"
    "  --version       показать версию программы и выйти\n"
    "\n"
    "Прочие аргументы не учитываются.\n");

}  // namespace

// Other arguments are passed over, so "-f --help --version" gives the help text; nullopt tells
// main to go on starting the program.
std::optional<std::string> InfoSwitchAnswer(std::span<const char* const> arguments)
{
    for (const char* argument : arguments) {
        // A string_view must not be built from a null pointer.
        if (argument == nullptr)
            continue;
        const std::string_view text(argument);
        if (text == "--version")
            return std::string("orvanta ") + ProgramVersion + "\n";
        if (text == "--help")
            return PlayerText("InfoSwitches", HelpText);
    }
    return std::nullopt;
}

int PrintInfoAnswer(const std::string& answer, std::FILE* out, std::FILE* err)
{
    // Cleared so that an error left by an earlier call is not reported as the reason for this
    // failure.
    errno = 0;
    // An empty answer counts as written, since 0 bytes are asked for and 0 returned.
    const bool written = std::fwrite(answer.data(), 1, answer.size(), out) == answer.size();
    // A full disk or a closed pipe often shows only when the buffer is flushed.
    if (std::fflush(out) == 0 && written && !std::ferror(out))
        return 0;
    // Saved at once, because the calls that build the message may change errno; 0 means no reason
    // is known and picks the message without one.
    const int reason = errno;
    const std::string message = reason != 0
        ? FillIn(PlayerText("InfoSwitches", "orvanta: не удалось вывести ответ: %1\n"),
                 {SystemReason(reason)})
        : PlayerText("InfoSwitches", "orvanta: не удалось вывести ответ\n");
    // The result is not checked: the exit status of 1 reports the failure even when err cannot be
    // written either.
    std::fputs(message.c_str(), err);
    return 1;
}
