// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "shell/map_recovery.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "editor/map_editor.h"
#include "editor/recovery_copy.h"
#include "platform/prompts.h"
#include "shell/window_state.h"

// Links the editor's steps and the program's end to a recovery copy held by pointer, which may be
// null. AfterStep passes the editor's state on and shows a warning if the copy has one. Ask turns
// the player's answer into a choice and drops a refused copy itself, while Restore loads an
// accepted one as a separate, later call.
void MapRecovery::AfterStep(const MapEditor& editor, const QString& mapFileName, bool editorMode)
{
    if (!copy_)
        return;
    copy_->AfterStep(editor, mapFileName.toStdString(), editorMode);
    if (copy_->TakeWarning())
        prompts_.Message(
            QCoreApplication::translate("MapRecovery",
                                        "Резервная копия карты больше не сохраняется: если программа "
                                        "завершится аварийно, несохранённые изменения пропадут. "
                                        "Сохраните карту."),
            QCoreApplication::translate("MapRecovery", "Предупреждение"));
}

void MapRecovery::Declined()
{
    if (copy_)
        copy_->Declined();
}

RecoveryChoice MapRecovery::Ask()
{
    if (!copy_ || !copy_->Offered())
        return RecoveryChoice::NothingOffered;
    const QString mapFileName = QString::fromStdString(copy_->Offered()->mapFileName);
    // A path is named by its file, as the map messages do; the new field by its own name.
    const QString name = mapFileName == NoMapName ? mapFileName : QFileInfo(mapFileName).fileName();
    const Prompts::Answer answer = prompts_.Message(
        QCoreApplication::translate("MapRecovery", "Найдена несохранённая карта «%1». Восстановить её?")
            .arg(name),
        QCoreApplication::translate("MapRecovery", "Предупреждение"), Prompts::Buttons::YesNoCancel);
    switch (answer) {
    case Prompts::Answer::Yes:
        // Nothing is loaded yet: ScreenFlow::EnterEditor first opens the editor and starts its
        // screen, then hands this choice to OfferRecovery.
        return RecoveryChoice::Restore;
    case Prompts::Answer::No:
        copy_->Refuse();
        return RecoveryChoice::Refused;
    // Cancel ends here with the copy untouched, and EnterEditor returns on Postponed before it
    // changes any flag.
    default:
        return RecoveryChoice::Postponed;
    }
}

std::optional<QString> MapRecovery::Restore(MapEditor& editor)
{
    if (!copy_ || !copy_->Offered())
        return std::nullopt;
    // The name is converted before the restore, so the returned value does not depend on what the
    // offer holds afterwards.
    const QString mapFileName = QString::fromStdString(copy_->Offered()->mapFileName);
    copy_->Restore(editor);
    return mapFileName;
}

void MapRecovery::AtEnd()
{
    if (copy_)
        copy_->End();
}
