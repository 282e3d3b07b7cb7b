// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "platform/prompts.h"

#include "platform/data_files.h"
#include "platform/file_names.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace {

// "Description|*.ext" to Qt's "Description (*.ext)".
QString QtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(
            parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return out.join(QStringLiteral(";;"));
}

// A message box centred over the window it belongs to and kept whole on that window's screen, so
// that it is seen over its window rather than beside or behind it.
class OwnedMessageBox : public QMessageBox {
public:
    explicit OwnedMessageBox(QWidget* owner) : QMessageBox(owner), owner_(owner) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        // The box knows its size only now.
        QMessageBox::showEvent(event);
        if (!owner_)
            return;
        QRect place(QPoint(0, 0), frameGeometry().size());
        place.moveCenter(owner_->frameGeometry().center());
        if (const QScreen* screen = owner_->screen()) {
            const QRect area = screen->availableGeometry();
            place.moveLeft(std::clamp(place.left(), area.left(),
                                      std::max(area.left(), area.right() + 1 - place.width())));
            place.moveTop(std::clamp(place.top(), area.top(),
                                     std::max(area.top(), area.bottom() + 1 - place.height())));
        }
        move(place.topLeft());
        raise();
    }

private:
    QWidget* owner_;
};

}  // namespace

Prompts::Answer QtPrompts::Message(const QString& text, const QString& caption, Buttons buttons)
{
    OwnedMessageBox box(Owner());
    box.setWindowTitle(caption);
    // Messages carry file names and other text from outside; read as markup, a name could draw
    // pictures or links into the box.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    if (box.button(QMessageBox::Yes))
        box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("Prompts", "Да"));
    if (box.button(QMessageBox::No))
        box.button(QMessageBox::No)->setText(QCoreApplication::translate("Prompts", "Нет"));
    if (box.button(QMessageBox::Cancel))
        box.button(QMessageBox::Cancel)->setText(QCoreApplication::translate("Prompts", "Отмена"));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

QWidget* QtPrompts::Owner() const
{
    // The palette belongs to the main window: a box asked for while the player works in it goes over it.
    QWidget* active = QApplication::activeWindow();
    if (parent_ && active && active->parentWidget() && active->parentWidget()->window() == parent_->window())
        return active;
    return parent_;
}

std::optional<QString> QtPrompts::OpenFile(const QString& filter, const QString& initialName)
{
    // The dialog remembers the last file chosen, as a file dialog should.
    const QString start = lastOpenName_.isEmpty() ? initialName : lastOpenName_;
    const QString chosen = QFileDialog::getOpenFileName(parent_, QString(), start, QtFilter(filter));
    if (chosen.isEmpty())
        return std::nullopt;
    lastOpenName_ = chosen;
    return QFileInfo(chosen).absoluteFilePath();
}

std::optional<QString> QtPrompts::SaveFile(const QString& filter, const QString& initialName,
                                           const QString& defaultSuffix)
{
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The program asks about an existing file itself, after its own rule for the name's extension.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QtFilter(filter));
    dialog.setDefaultSuffix(defaultSuffix);
    // A bare name, such as that of a new map, is proposed in a folder the player can write.
    if (!initialName.contains(QLatin1Char('/')))
        dialog.setDirectory(PlayerMapFolder(data_));
    dialog.selectFile(initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
}

std::optional<QString> AskMapToOpen(Prompts& prompts, const DataFolders& data)
{
    return prompts.OpenFile(MapOpenFilter, MapOpenStart(data, MapProposedName));
}

std::optional<QString> AskMapToSave(Prompts& prompts, const QString& initialName)
{
    return prompts.SaveFile(MapSaveFilter, initialName, QString());
}
