// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "editor/map_editor.h"
#include "engine/services.h"
#include "menu/menu.h"
#include "render/editor_screen.h"
#include "render/play_graphics_state.h"
#include "platform/data_files.h"
#include "platform/desktop.h"
#include "shell/editor_commands.h"
#include "shell/orvanta.h"
#include "shell/screen_flow.h"
#include "shell/window_state.h"
#include "support/fake_prompts.h"
#include "support/play_access.h"

// The main window as the screen flow and the editor's commands see it, recording what they ask of it.
class RecordingWindow : public FlowWindow, public EditorWindow {
public:
    void ComposeFrame(bool) override { ++composed; }
    void SizeWindow() override {}
    void RunGameLoop(bool run) override { loopRunning = run; }
    void SetCaption(const QString& text) override { caption = text; }
    void ShowNewScreen() override {}
    void CloseWindow() override { ++closed; }
    void ShowModal(ModalWindow which) override { modals.push_back(which); }
    void ShowScorePanel(int score) override { panelScore = score; }
    void HideScorePanel() override { panelScore.reset(); }
    QRect OuterGeometry() const override { return {0, 0, 330, 650}; }
    // Before the flow is made, the flags it starts with.
    const ScreenFlags& Flags() const override { return flow ? flow->Flags() : noFlow; }
    bool RestartScreen() override
    {
        ++restarts;
        return !flow || flow->StartScreen();
    }
    void LeaveEditor() override
    {
        ++leaves;
        if (flow)
            flow->LeaveEditor();
    }

    void StartTestPlay() override
    {
        if (flow)
            flow->StartTestPlay();
    }

    ScreenFlow* flow = nullptr;
    ScreenFlags noFlow;
    int composed = 0;
    bool loopRunning = false;
    QString caption;
    int closed = 0;
    std::vector<ModalWindow> modals;
    std::optional<int> panelScore;
    int restarts = 0;
    int leaves = 0;
};

// The screen flow and the editor's commands on a plain window, each test in a folder of its own.
class ScreenFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        oldFolder_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
        commands_ = std::make_unique<EditorCommands>(&main_, main_.menuBar(), window_, CommandUses(app_));
        flow_ = std::make_unique<ScreenFlow>(window_, *commands_, FlowUses(app_));
        window_.flow = flow_.get();
        flow_->ShowMainMenu();
        flow_->StartScreen();
    }

    void TearDown() override
    {
        window_.flow = nullptr;
        flow_.reset();
        commands_.reset();
        QDir::setCurrent(oldFolder_);
    }

    QAction* Item(const char* name) const { return commands_->MenuItem(QString::fromLatin1(name)); }

    QTemporaryDir folder_;
    QString oldFolder_;
    FakePrompts prompts_;
    QtDesktop desktop_;
    DataFolders data_ = DataFolders::OfProgram();
    SeededRandom random_{7};
    NullSoundSink sounds_;
    NullMessageSink messages_;  // the rules' messages are the window's to show, and there is none
    Orvanta app_{{.sounds = sounds_,
                  .random = random_,
                  .messages = messages_,
                  .prompts = prompts_,
                  .desktop = desktop_,
                  .data = data_}};
    // The program's objects by the names the tests know them by.
    GameDriveState& Game = PlayAccess::Game(app_.play);
    MapEditor& Editor = app_.editor;
    WindowState& Shell = app_.shell;
    PlayGraphicsState& Graphics = app_.graphics;
    EditorScreenState& EditorScreen = app_.editorScreen;
    MenuState& Menu = app_.menu;
    QMainWindow main_;
    RecordingWindow window_;
    std::unique_ptr<EditorCommands> commands_;
    std::unique_ptr<ScreenFlow> flow_;
};
