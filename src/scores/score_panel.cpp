// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "scores/score_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "platform/form_font.h"
#include "scores/high_score.h"

namespace {

// Labels grow to fit their text, as wide as the font needs and never narrower than their place.
void FitWidth(QLabel* label)
{
    label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    FitWidth(label);
    return label;
}

}  // namespace

ScorePanel::ScorePanel(HighScoreState& scores, QWidget* parent) : QFrame(parent), scores_(scores)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    setFont(FormFont());
    setFixedSize(233, 97);

    Label1 = MakeLabel(this, "Label1", tr("Добавление в список результатов"), {8, 0, 176, 13});
    Label2 = MakeLabel(this, "Label2", tr("Ваш счёт: %d"), {8, 19, 70, 13});
    Label3 = MakeLabel(this, "Label3", tr("Ваше имя"), {8, 38, 47, 13});

    Edit1 = new QLineEdit(tr("Пользователь"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(61, 38, 164, 21);
    // As tall as the edit box and centred like its text, the label stands on the name's line.
    Label3->resize(Label3->width(), Edit1->height());
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    Button1 = new QPushButton(tr("Сохранить"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(152, 65, 73, 25);
    Button2 = new QPushButton(tr("Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(71, 65, 75, 25);

    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, Button2);

    connect(Button1, &QPushButton::clicked, this, &ScorePanel::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &ScorePanel::Button2Click);
    // Enter in the name field saves, as the panel's default button.
    connect(Edit1, &QLineEdit::returnPressed, Button1, &QPushButton::click);

    HideScorePanel();
}

void ScorePanel::ShowResult(int score)
{
    score_ = score;
    Label2->setText(tr("Ваш счёт: %1").arg(score));
    FitWidth(Label2);
    setEnabled(true);
    show();
    raise();
    Edit1->setFocus();
    Edit1->selectAll();
}

void ScorePanel::HideScorePanel()
{
    hide();
    setEnabled(false);
}

void ScorePanel::Button1Click()
{
    scores_.InsertScore({ScoreName(Edit1->text()), score_});
    HideScorePanel();
    emit Closed();
}

void ScorePanel::Button2Click()
{
    HideScorePanel();
    emit Closed();
}
