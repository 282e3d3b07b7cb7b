// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "scores/high_score_window.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>

#include <algorithm>

#include "platform/form_font.h"
#include "scores/high_score.h"

namespace {

constexpr int ColumnGap = 12;

// The header has one tab fewer before its last column than the entries have before the
// points, so the stops are placed where both land on the same spot: the entries step over
// a stop that the longer header text has already passed. A name wider than the header
// cannot step over it; the two columns are then a pixel apart.
QList<QTextOption::Tab> TabStops(const QFontMetrics& metrics, const QStringList& lines)
{
    int widestName = 0;
    for (int i = 1; i < lines.size(); ++i)
        widestName =
            std::max(widestName, metrics.horizontalAdvance(lines[i].section(QLatin1Char('\t'), 1, 1)));
    const QString header = lines.first();
    const int place = std::max(metrics.horizontalAdvance(header.section(QLatin1Char('\t'), 0, 0)),
                               metrics.horizontalAdvance(QStringLiteral("10."))) +
        ColumnGap;
    const int headerName = metrics.horizontalAdvance(header.section(QLatin1Char('\t'), 1, 1));

    QList<qreal> stops{qreal(place)};
    if (widestName + ColumnGap < headerName) {
        const int points = place + headerName + ColumnGap;
        stops << place + widestName + ColumnGap << points << points + 1;
    } else {
        const int afterNames = place + widestName + ColumnGap;
        stops << afterNames << afterNames + 1 << afterNames + 2;
    }
    QList<QTextOption::Tab> tabs;
    for (qreal stop : stops)
        tabs << QTextOption::Tab(stop, QTextOption::LeftTab);
    return tabs;
}

}  // namespace

TForm5::TForm5(const HighScoreState& scores, QWidget* parent) : QDialog(parent), scores_(scores)
{
    setWindowTitle(tr("Лучшие результаты"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(FormFont());
    setFixedSize(428, 273);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 8, 412, 225);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    Button1 = new QPushButton(tr("Хорошо"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(345, 240, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void TForm5::FormActivate()
{
    const QStringList lines = scores_.ScoreLines();
    QTextOption option = Memo1->document()->defaultTextOption();
    option.setTabs(TabStops(QFontMetrics(Memo1->font()), lines));
    Memo1->document()->setDefaultTextOption(option);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

bool TForm5::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void TForm5::showEvent(QShowEvent* event)
{
    // Not every window system activates a window as it opens; the list must be fresh all the same.
    FormActivate();
    QDialog::showEvent(event);
}
