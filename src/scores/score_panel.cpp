// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "scores/score_panel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include <algorithm>

#include "platform/form_font.h"
#include "scores/cp1251.h"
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

// Takes only what the score list keeps: at most its 20 characters, each one the list's code page holds
// and one that prints. Anything else is refused as it is typed or pasted, not changed later.
class NameValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        if (input.size() > MaxNameLength || !FitsWindows1251(input))
            return Invalid;
        for (const QChar c : input)
            if (!c.isPrint())
                return Invalid;
        return Acceptable;
    }
};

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
    Edit1->setMaxLength(MaxNameLength);
    Edit1->setValidator(new NameValidator(Edit1));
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
    for (QWidget* control :
         {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2)})
        control->installEventFilter(this);

    HideScorePanel();
}

bool ScorePanel::eventFilter(QObject* watched, QEvent* event)
{
    // Enter and Esc put the panel away and end there: passed on, the window behind would take them for
    // its own keys, as the menu's Enter on the element under the pointer.
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The focused button, or else the default one: "Сохранить".
            (watched == Button2 ? Button2 : Button1)->click();
            return true;
        case Qt::Key_Escape:
            Button2->click();
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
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
