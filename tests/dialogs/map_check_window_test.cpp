// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "dialogs/map_check_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "analysis/level_bot.h"

namespace {

using Mode = DifficultyWorker::Mode;

BallGrid Grid(std::initializer_list<std::array<int, 3>> balls)
{
    BallGrid grid{};
    for (const auto& b : balls) {
        grid[b[0]][b[1]].Present = true;
        grid[b[0]][b[1]].Color = b[2];
    }
    return grid;
}

// A full top row of one colour: every play of the bot wins with its first shot.
BallGrid OneShotMap()
{
    BallGrid grid{};
    for (int column = 1; column <= FieldColumns; ++column) {
        grid[column][1].Present = true;
        grid[column][1].Color = 3;
    }
    return grid;
}

// Lets the queued results in until done says so, for at most ten seconds.
bool WaitUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// A stand-in for the bot that takes a little time, counts its plays and tells the grids apart: a play
// of a map whose (1, 1) is blue is won.
struct FakeBot {
    std::atomic<int> plays{0};
    std::atomic<int> inPlay{0};
    int millis = 1;

    SeedPlay Play()
    {
        return [this](const BallGrid& grid, unsigned seed) {
            ++inPlay;
            ++plays;
            std::this_thread::sleep_for(std::chrono::milliseconds(millis));
            levelbot::PlayResult result;
            result.won = grid[1][1].Present && grid[1][1].Color == 0;
            result.shots = static_cast<int>(seed % 7) + 1;
            --inPlay;
            return result;
        };
    }
};

class MapCheckWindowTest : public ::testing::TestWithParam<Mode> {};

TEST_P(MapCheckWindowTest, CountsAndWarningsShowAtOnce)
{
    FakeBot bot;
    MapCheckWindow window(nullptr, bot.Play(), GetParam());
    // Two blue balls on top, a red one hanging from nothing at (5, 4), one beyond the wall of row 2.
    window.Check(Grid({{1, 1, 0}, {2, 1, 0}, {5, 4, 4}, {10, 2, 1}}));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Оценка карты"));
    EXPECT_EQ(window.Counts->text(), QStringLiteral("Всего: 3, цветов: 2\nСиний: 2, Красный: 1"));
    const QString warnings = window.Warnings->text();
    EXPECT_TRUE(warnings.contains(QStringLiteral("Висят ни на чём"))) << warnings.toStdString();
    EXPECT_TRUE(warnings.contains(QStringLiteral("(5, 4)"))) << warnings.toStdString();
    EXPECT_TRUE(warnings.contains(QStringLiteral("Вне поля"))) << warnings.toStdString();
    EXPECT_TRUE(warnings.contains(QStringLiteral("(10, 2)"))) << warnings.toStdString();
    EXPECT_EQ(window.StopButton->text(), QStringLiteral("Стоп"));
    EXPECT_TRUE(window.StopButton->isEnabled());
    EXPECT_TRUE(window.Running());

    // A map without faults says so; an empty one is not played at all.
    window.Check(Grid({{1, 1, 0}}));
    EXPECT_EQ(window.Warnings->text(), QStringLiteral("Нет."));
    window.Check(BallGrid{});
    EXPECT_FALSE(window.Running());
    EXPECT_FALSE(window.StopButton->isEnabled());
    EXPECT_TRUE(window.Warnings->text().contains(QStringLiteral("Карта пуста")));
    EXPECT_EQ(window.DifficultyLabel->text(), QStringLiteral("Играть нечего: на карте нет шариков."));
}

// The progress moves with every play, and the run ends with the figures of all hundred.
TEST_P(MapCheckWindowTest, TheRunCompletesWithTheFiguresOfAHundredPlays)
{
    FakeBot bot;
    MapCheckWindow window(nullptr, bot.Play(), GetParam());
    window.Check(Grid({{1, 1, 0}, {2, 1, 0}}));
    std::vector<int> progress;
    QObject::connect(window.Progress, &QProgressBar::valueChanged,
                     [&](int value) { progress.push_back(value); });
    ASSERT_TRUE(WaitUntil([&] { return !window.Running(); }));
    EXPECT_EQ(window.Figures().plays, 100);
    EXPECT_EQ(window.Figures().wins, 100);
    EXPECT_EQ(window.Progress->value(), 100);
    EXPECT_EQ(progress.size(), 100u);
    for (std::size_t i = 0; i < progress.size(); ++i)
        EXPECT_EQ(progress[i], static_cast<int>(i) + 1);
    EXPECT_FALSE(window.StopButton->isEnabled());
    EXPECT_TRUE(window.DifficultyLabel->text().startsWith(QStringLiteral("Выиграно: 100 из 100")));
    EXPECT_EQ(bot.plays, 100);
}

// A different map starts the run over; only its own results count. A mark of a line's start is no
// change of the map.
TEST_P(MapCheckWindowTest, AChangedMapStartsOver)
{
    FakeBot bot;
    bot.millis = 3;
    MapCheckWindow window(nullptr, bot.Play(), GetParam());
    const BallGrid won = Grid({{1, 1, 0}, {2, 1, 0}});
    window.Check(won);
    ASSERT_TRUE(WaitUntil([&] { return window.Figures().plays >= 5; }));
    BallGrid marked = won;
    marked[4][4].Linked = true;
    window.MapChanged(marked);
    EXPECT_GE(window.Figures().plays, 5);
    window.MapChanged(Grid({{1, 1, 2}, {2, 1, 0}, {3, 1, 0}}));
    EXPECT_EQ(window.Figures().plays, 0);
    EXPECT_EQ(window.Progress->value(), 0);
    EXPECT_EQ(window.Counts->text(), QStringLiteral("Всего: 3, цветов: 2\nСиний: 2, Зелёный: 1"));
    ASSERT_TRUE(WaitUntil([&] { return !window.Running(); }));
    EXPECT_EQ(window.Figures().plays, 100);
    EXPECT_EQ(window.Figures().wins, 0);  // none of the first map's wins came in late
}

// Closing the window or "Стоп" ends the plays: at most the one in progress finishes, and its result
// is dropped. The window goes while the bot plays, and nothing is left running.
TEST_P(MapCheckWindowTest, CloseAndStopEndThePlays)
{
    FakeBot bot;
    bot.millis = 2;
    auto window = std::make_unique<MapCheckWindow>(nullptr, bot.Play(), GetParam());
    window->Check(Grid({{1, 1, 0}, {2, 1, 0}}));
    ASSERT_TRUE(WaitUntil([&] { return window->Figures().plays >= 3; }));
    QTest::mouseClick(window->StopButton, Qt::LeftButton);
    EXPECT_FALSE(window->Running());
    EXPECT_FALSE(window->StopButton->isEnabled());
    EXPECT_TRUE(window->DifficultyLabel->text().contains(QStringLiteral("Остановлено")));
    ASSERT_TRUE(WaitUntil([&] { return bot.inPlay == 0; }));
    const int played = bot.plays;
    const int shown = window->Figures().plays;
    QTest::qWait(50);
    EXPECT_EQ(bot.plays, played);
    EXPECT_EQ(window->Figures().plays, shown);

    window->Check(Grid({{1, 1, 0}, {2, 1, 0}}));
    ASSERT_TRUE(WaitUntil([&] { return window->Figures().plays >= 3; }));
    window->close();
    EXPECT_FALSE(window->Running());
    ASSERT_TRUE(WaitUntil([&] { return bot.inPlay == 0; }));
    const int afterClose = bot.plays;
    QTest::qWait(50);
    EXPECT_EQ(bot.plays, afterClose);

    // Gone in the middle of a run.
    window->Check(Grid({{1, 1, 0}, {2, 1, 0}}));
    ASSERT_TRUE(WaitUntil([&] { return window->Figures().plays >= 3; }));
    window.reset();
    EXPECT_EQ(bot.inPlay, 0);
    const int afterDelete = bot.plays;
    QTest::qWait(30);
    EXPECT_EQ(bot.plays, afterDelete);
}

// The real bot on a one-shot map, in either place: won every time, with one shot each.
TEST_P(MapCheckWindowTest, TheBotWinsAOneShotMapAHundredTimes)
{
    MapCheckWindow window(
        nullptr,
        [](const BallGrid& grid, unsigned seed) {
            return levelbot::PlayGrid(grid, seed, levelbot::Player::Aimed);
        },
        GetParam());
    window.Check(OneShotMap());
    ASSERT_TRUE(WaitUntil([&] { return !window.Running(); }));
    EXPECT_EQ(window.Figures().wins, 100);
    EXPECT_DOUBLE_EQ(window.Figures().MeanShotsOfWon(), 1.0);
    EXPECT_EQ(window.Progress->value(), 100);
    const QString text = window.DifficultyLabel->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Выиграно: 100 из 100"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("примерно как уровень"))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modes, MapCheckWindowTest, ::testing::Values(Mode::Thread, Mode::Timer),
                         [](const ::testing::TestParamInfo<Mode>& test) {
                             return test.param == Mode::Thread ? "Thread" : "Timer";
                         });

}  // namespace
