// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
struct HighScoreState;

// "Лучшие результаты": the best ten entries of the score list, filled afresh whenever the window
// becomes active.
class TForm5 : public QDialog {
    Q_OBJECT

public:
    // Shows the lines of scores, which outlives the window.
    explicit TForm5(const HighScoreState& scores, QWidget* parent = nullptr);

    void FormActivate();

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    const HighScoreState& scores_;
};
