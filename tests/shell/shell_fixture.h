// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <memory>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/fake_desktop.h"
#include "support/fake_prompts.h"
#include "engine/game_state.h"
#include "scores/high_score.h"
#include "engine/map_file.h"
#include "menu/menu.h"
#include "render/play_screen.h"
#include "engine/services.h"
#include "shell/tform1.h"
#include "shell/window_state.h"

// The main window with an activity switch the test holds.
class TestForm : public TForm1 {
public:
    bool active = true;

protected:
    bool IsActive() const override { return active; }
};

// Every test starts from a fresh program: clean state, its own current folder
// (where map files and pictures are looked for) and its own score folder.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        oldFolder_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
        ResetGame();
        ResetShell();
        ResetMenu();
        ResetGraphics();
        ResetHighScores();
        HighScores.FolderOverride = folder_.path() + QLatin1Char('/');
        SetRandomSource(&random_);
    }

    void TearDown() override
    {
        form_.reset();
        SetRandomSource(nullptr);
        QDir::setCurrent(oldFolder_);
    }

    TestForm& Form()
    {
        if (!form_) {
            form_ = std::make_unique<TestForm>();
            form_->FormActivate();  // the first activation clears the start text
        }
        return *form_;
    }

    // A click on the element numbered index of the menu in front.
    void Click(int index)
    {
        Shell.HoverItem = index;
        Form().FormMouseDown(TForm1::Button::Left, 0, 0);
        Shell.HoverItem = index;
        Form().FormMouseUp(TForm1::Button::Left, 0, 0);
    }

    // Writes a map file into the current folder; balls are (column, row, colour).
    void WriteMapFile(const QString& name, std::initializer_list<std::array<int, 3>> balls)
    {
        BallGrid grid{};
        for (const auto& b : balls) {
            grid[b[0]][b[1]].Present = true;
            grid[b[0]][b[1]].Color = b[2];
        }
        ASSERT_TRUE(WriteMap(grid, (folder_.path() + QLatin1Char('/') + name).toStdString()));
    }

    int Messages(const QString& text) const
    {
        int n = 0;
        for (const auto& m : prompts_.shown)
            n += m.text == text;
        return n;
    }

    QTemporaryDir folder_;
    QString oldFolder_;
    FakePrompts prompts_;
    FakeDesktop desktop_;
    SeededRandom random_{7};
    std::unique_ptr<TestForm> form_;
};
