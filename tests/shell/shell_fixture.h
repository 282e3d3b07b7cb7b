// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <memory>
#include <optional>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/fake_desktop.h"
#include "support/fake_prompts.h"
#include "support/play_access.h"
#include "scores/high_score.h"
#include "engine/map_file.h"
#include "platform/data_files.h"
#include "menu/menu.h"
#include "render/screen_play_view.h"
#include "engine/services.h"
#include "shell/orvanta.h"
#include "shell/tform1.h"
#include "shell/window_state.h"

// The main window with an activity switch the test holds.
class TestForm : public TForm1 {
public:
    using TForm1::TForm1;
    bool active = true;

protected:
    bool IsActive() const override { return active; }
};

// Sounds go wherever the test points them; nowhere at first.
class SwitchedSounds : public SoundSink {
public:
    void Use(SoundSink* sink) { sink_ = sink; }
    void Play(SoundEffect effect, int strength) override
    {
        if (sink_)
            sink_->Play(effect, strength);
    }

private:
    SoundSink* sink_ = nullptr;
};

// Every test starts from a fresh program: its own objects, its own current folder
// (where map files and pictures are looked for) and its own score folder.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        oldFolder_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
        HighScores.FolderOverride = folder_.path() + QLatin1Char('/');
    }

    void TearDown() override
    {
        form_.reset();
        QDir::setCurrent(oldFolder_);
    }

    // The program started again: the window goes and new objects take the old ones' place, keeping
    // their editor's map in recoveryCopy when one is given.
    void NewProgram(RecoveryCopy* recoveryCopy = nullptr)
    {
        form_.reset();
        app_.emplace(Lent(recoveryCopy));
        HighScores.FolderOverride = folder_.path() + QLatin1Char('/');
    }

    // The services the test lends the program.
    Services Lent(RecoveryCopy* recoveryCopy = nullptr)
    {
        return {.sounds = sounds_,
                .random = random_,
                .messages = messages_,
                .prompts = prompts_,
                .desktop = desktop_,
                .data = data_,
                .recoveryCopy = recoveryCopy};
    }

    TestForm& Form()
    {
        if (!form_) {
            form_ = std::make_unique<TestForm>(*app_);
            form_->FormActivate();  // the first activation clears the start text
        }
        return *form_;
    }

    // A click on the element numbered index of the menu in front.
    void Click(int index)
    {
        Form().HighlightItem(index);
        Form().FormMouseDown(TForm1::Button::Left, 0, 0);
        Form().HighlightItem(index);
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
        ASSERT_TRUE(WriteMap(grid, (folder_.path() + QLatin1Char('/') + name).toStdString(), messages_));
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
    SwitchedSounds sounds_;
    PromptMessages messages_{prompts_};
    // The installed data folder, as the test program's own place gives it; a test may point it elsewhere.
    DataFolders data_ = DataFolders::OfProgram();
    std::optional<Orvanta> app_{std::in_place, Lent()};
    // The program's objects by the names the tests know them by.
    GameDriveState& Game = PlayAccess::Game(app_->play);
    MapEditor& Editor = app_->editor;
    WindowState& Shell = app_->shell;
    PlayGraphicsState& Graphics = app_->graphics;
    EditorScreenState& EditorScreen = app_->editorScreen;
    MenuState& Menu = app_->menu;
    HighScoreState& HighScores = app_->highScores;
    std::unique_ptr<TestForm> form_;
};
