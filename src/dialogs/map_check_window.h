// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QCoreApplication>
#include <QDialog>

#include "analysis/map_check.h"
#include "dialogs/difficulty_worker.h"
#include "engine/ball.h"

class QLabel;
class QProgressBar;
class QPushButton;

// "Оценить карту": what the editor's map holds and what is wrong with it, at once, and how hard the bot
// finds it, filled in play by play while the map maker goes on editing. Modeless.
class MapCheckWindow : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(MapCheckWindow)

public:
    MapCheckWindow(QWidget* parent, SeedPlay play, DifficultyWorker::Mode mode);

    // Checks grid from the start and shows the window.
    void Check(const BallGrid& grid);
    // The editor's map may have changed: a different map is checked from the start, while the window is up.
    void MapChanged(const BallGrid& grid);
    // Ends the bot's plays; the figures so far stay.
    void StopRun();

    bool Running() const { return worker_.Running(); }
    const mapcheck::Difficulty& Figures() const { return figures_; }

    QLabel* Counts = nullptr;
    QLabel* Warnings = nullptr;
    QLabel* DifficultyLabel = nullptr;
    QProgressBar* Progress = nullptr;
    QPushButton* StopButton = nullptr;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void Played(const levelbot::PlayResult& play);
    void ShowFigures();

    DifficultyWorker worker_;
    BallGrid checked_{};
    mapcheck::Difficulty figures_;
    bool stopped_ = false;
    bool playable_ = false;
};
