// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
// The kill test's writer: in the folder it is given, saves game.hs and map.tsl over and over, the
// version it is given first and then the other, in turn, until it is killed. The map, small and
// quick, is saved many times a round so that kills often fall in its saves too. It writes a byte
// to its output as it starts and another after each round.
#include <csignal>
#include <cstdio>

#include <unistd.h>

#include "engine/services.h"
#include "kill_writer.h"
#include "support/fake_prompts.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    FakePrompts prompts;
    HighScoreState HighScores(prompts);
    HighScores.FolderOverride = QString::fromLocal8Bit(argv[1]);
    std::list<tScore> lists[2] = {killtest::List(0), killtest::List(1)};
    const BallGrid maps[2] = {killtest::Map(0), killtest::Map(1)};
    const std::string mapPath = std::string(argv[1]) + "/map.tsl";
    NullMessageSink quiet;
    std::signal(SIGPIPE, SIG_IGN);
    if (::write(1, "r", 1) != 1)
        return 3;
    for (int version = argv[2][0] == '1';; version ^= 1) {
        HighScores.ScoreList.swap(lists[version]);
        const bool saved = HighScores.SaveScores() == SaveResult::Saved;
        HighScores.ScoreList.swap(lists[version]);
        if (!saved)
            return 4;
        for (int i = 0; i < 20; ++i)
            if (!WriteMap(maps[version ^ (i % 2)], mapPath, quiet))
                return 5;
        (void)::write(1, "c", 1);
    }
}
