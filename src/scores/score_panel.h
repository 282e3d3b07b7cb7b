// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
struct HighScoreState;

// The name entry after a won play, a panel on the main window. It keeps the last name typed
// for the rest of the run.
class ScorePanel : public QFrame {
    Q_OBJECT

public:
    // A name entered goes into scores, which outlives the panel.
    explicit ScorePanel(HighScoreState& scores, QWidget* parent = nullptr);

    // Shows the panel for a score and puts the cursor in the name field.
    void ShowResult(int score);
    void HideScorePanel();
    int Score() const { return score_; }

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

signals:
    // The panel has been put away, by either button.
    void Closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Button1Click();
    void Button2Click();

    HighScoreState& scores_;
    int score_ = 0;
};
