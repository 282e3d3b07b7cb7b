// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// The recovery kill test's child: in the folder it is given, opens a map and then takes the seed's
// steps at a map maker's pace, keeping the recovery copy after each, until it is killed. After each
// step it writes the monotonic clock's time (8 bytes, nanoseconds) to its output.
#include <chrono>
#include <cstdlib>
#include <thread>

#include <unistd.h>

#include "engine/services.h"
#include "recovery_kill.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const unsigned seed = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
    SeededRandom colours(seed);
    NullMessageSink messages;
    MapEditor editor(colours, messages);
    RecoveryCopy copy(argv[1]);
    if (!copy.Active())
        return 3;
    std::mt19937 random(seed);
    std::mt19937 pace(seed + 1);
    recoverykill::OpenMap(editor);
    for (int step = 0;; ++step) {
        if (step > 0)
            recoverykill::Step(editor, random);
        copy.AfterStep(editor, recoverykill::MapName, true);
        const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count();
        if (::write(1, &now, sizeof now) != static_cast<ssize_t>(sizeof now))
            return 4;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(40, 120)(pace)));
    }
}
