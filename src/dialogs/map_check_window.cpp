// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "dialogs/map_check_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace {

// The colours in the order of their numbers in a map.
const std::array<const char*, ColorKinds> ColourNames = {
    QT_TRANSLATE_NOOP("MapCheckWindow", "Синий"),   QT_TRANSLATE_NOOP("MapCheckWindow", "Бирюзовый"),
    QT_TRANSLATE_NOOP("MapCheckWindow", "Зелёный"), QT_TRANSLATE_NOOP("MapCheckWindow", "Жёлтый"),
    QT_TRANSLATE_NOOP("MapCheckWindow", "Красный"), QT_TRANSLATE_NOOP("MapCheckWindow", "Сиреневый"),
};

// Whether two grids hold the same balls where a play takes them from.
bool SameBalls(const BallGrid& a, const BallGrid& b)
{
    // Colours are compared only where both cells hold a ball; a different colour left in two empty
    // cells is no difference.
    for (int column = 1; column <= FieldColumns; ++column)
        for (int row = 1; row <= StoredRows; ++row) {
            const tBall& x = a[column][row];
            const tBall& y = b[column][row];
            if (x.Present != y.Present || (x.Present && x.Color != y.Color))
                return false;
        }
    return true;
}

// Adds a titled box to the layout and returns the empty label inside it, which the caller keeps to
// fill in later. The widgets belong to their parents, so the caller deletes nothing.
QLabel* AddSection(QVBoxLayout* layout, const QString& title, QWidget* parent)
{
    QGroupBox* box = new QGroupBox(title, parent);
    QVBoxLayout* inner = new QVBoxLayout(box);
    QLabel* label = new QLabel(box);
    label->setWordWrap(true);
    // The window follows its texts in height; its width stays.
    label->setFixedWidth(330);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    inner->addWidget(label);
    layout->addWidget(box);
    return label;
}

}  // namespace

MapCheckWindow::MapCheckWindow(QWidget* parent, SeedPlay play, DifficultyWorker::Mode mode)
    : QDialog(parent), worker_(std::move(play), mode)
{
    setWindowTitle(tr("Оценка карты"));
    // Its size follows its texts only: no maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Modeless, so the editor stays usable and its edits can arrive through MapChanged while the
    // bot plays.
    setModal(false);
    QVBoxLayout* layout = new QVBoxLayout(this);
    Counts = AddSection(layout, tr("Шарики"), this);
    Warnings = AddSection(layout, tr("Замечания"), this);
    DifficultyLabel = AddSection(layout, tr("Сложность (бот играет карту 100 раз)"), this);
    QHBoxLayout* run = new QHBoxLayout;
    Progress = new QProgressBar(this);
    // The bar counts plays, not percent: after 37 results it reads "37 из 100".
    Progress->setRange(0, static_cast<int>(DifficultyWorker::Plays));
    Progress->setFormat(tr("%v из %m"));
    StopButton = new QPushButton(tr("Стоп"), this);
    // Push buttons in a dialog are auto-default, so without this Enter could stop the run.
    StopButton->setAutoDefault(false);
    run->addWidget(Progress, 1);
    run->addWidget(StopButton);
    layout->addLayout(run);
    // Ties the window to its layout's size hint: it follows the texts by itself and cannot be
    // resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Room for every line of the figures, so that the window keeps its height while they come in.
    DifficultyLabel->setMinimumHeight(DifficultyLabel->fontMetrics().lineSpacing() * 5);
    connect(StopButton, &QPushButton::clicked, this, [this] { StopRun(); });
    // The worker calls this on the GUI thread, so Played may touch the widgets directly. It is set
    // here, before the first Start, so no result goes unheard.
    worker_.Played = [this](const levelbot::PlayResult& result) { Played(result); };
}

void MapCheckWindow::Check(const BallGrid& grid)
{
    // Kept so that MapChanged can tell a real change from a repeated call.
    checked_ = grid;
    const mapcheck::Report report = mapcheck::CheckMap(grid);
    QStringList perColour;
    // The loop's number is both the map's colour number and the index into ColourNames, so the two
    // orders must agree. Colours without a ball are left out.
    for (int colour = 0; colour < ColorKinds; ++colour)
        if (const int n = report.counts.perColour[static_cast<std::size_t>(colour)]; n > 0)
            perColour
                << QStringLiteral("%1: %2").arg(tr(ColourNames[static_cast<std::size_t>(colour)])).arg(n);
    QString counts = tr("Всего: %1, цветов: %2").arg(report.counts.balls).arg(report.counts.colours);
    if (!perColour.isEmpty())
        counts += QLatin1Char('\n') + perColour.join(QStringLiteral(", "));
    Counts->setText(counts);
    QStringList warnings;
    for (const mapcheck::Warning& warning : report.warnings)
        warnings << QString::fromStdString(warning.text);
    Warnings->setText(warnings.isEmpty() ? tr("Нет.") : warnings.join(QLatin1Char('\n')));

    // The figures start from zero, and Start or Stop below makes the worker drop results of the
    // earlier map still on their way, so the two maps never mix.
    figures_ = mapcheck::Difficulty{};
    stopped_ = false;
    Progress->setValue(0);
    // A play of a map without a ball is refused: there is nothing for the bot to find out.
    playable_ = report.counts.balls > 0;
    if (playable_)
        worker_.Start(grid);
    else
        worker_.Stop();
    // Called after Start or Stop, since it reads Running() to enable the stop button.
    ShowFigures();
    show();
    // When the window is already open behind another one, show() alone changes nothing; this
    // brings it to the front.
    raise();
}

// Callers may report every possible change: an equal map is ignored, as a new check would throw
// away the plays already made.
void MapCheckWindow::MapChanged(const BallGrid& grid)
{
    if (isVisible() && !SameBalls(grid, checked_))
        Check(grid);
}

void MapCheckWindow::StopRun()
{
    // Once all plays are in there is nothing to stop, and stopped_ stays false, so hiding a
    // finished window does not mark its figures as interrupted.
    if (!worker_.Running())
        return;
    worker_.Stop();
    stopped_ = true;
    ShowFigures();
}

// Closing the dialog hides it, so the bot does not go on playing for a window that is not shown.
void MapCheckWindow::hideEvent(QHideEvent* event)
{
    StopRun();
    QDialog::hideEvent(event);
}

// Runs once per finished play. The worker clears its running state before it hands over the last
// result, so ShowFigures already disables the stop button at that point.
void MapCheckWindow::Played(const levelbot::PlayResult& play)
{
    figures_.Add(play);
    Progress->setValue(figures_.plays);
    ShowFigures();
}

void MapCheckWindow::ShowFigures()
{
    StopButton->setEnabled(worker_.Running());
    if (!playable_) {
        DifficultyLabel->setText(tr("Играть нечего: на карте нет шариков."));
        return;
    }
    // Handled apart, because DifficultyText would otherwise report 0 wins of 0. stopped_ tells a
    // run ended before its first result from one that is still waiting for it.
    if (figures_.plays == 0) {
        DifficultyLabel->setText(stopped_ ? tr("Остановлено.") : tr("Бот играет..."));
        return;
    }
    QString text = QString::fromStdString(mapcheck::DifficultyText(figures_));
    // The figures remain valid for the plays made, so the note is only appended. The leading line
    // break is needed because DifficultyText ends without one once there are plays.
    if (stopped_)
        text += tr("\nОстановлено: сыграно %1 из %2.").arg(figures_.plays).arg(DifficultyWorker::Plays);
    DifficultyLabel->setText(text);
}
