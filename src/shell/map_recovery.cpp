// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "shell/map_recovery.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "editor/map_editor.h"
#include "editor/recovery_copy.h"
#include "platform/prompts.h"
#include "shell/window_state.h"

namespace {

RecoveryCopy* recovery = nullptr;

}  // namespace

void SetRecoveryCopy(RecoveryCopy* copy) { recovery = copy; }

void RecoveryAfterStep(const MapEditor& editor, const WindowState& shell)
{
    if (!recovery)
        return;
    recovery->AfterStep(editor, shell.MapFileName.toStdString(), shell.EditorMode);
    if (recovery->TakeWarning())
        UserPrompts().Message(
            QCoreApplication::translate("MapRecovery",
                                        "Резервная копия карты больше не сохраняется: если программа "
                                        "завершится аварийно, несохранённые изменения пропадут. "
                                        "Сохраните карту."),
            QCoreApplication::translate("MapRecovery", "Предупреждение"));
}

void RecoveryDeclined()
{
    if (recovery)
        recovery->Declined();
}

RecoveryChoice AskRecovery()
{
    if (!recovery || !recovery->Offered())
        return RecoveryChoice::NothingOffered;
    const QString mapFileName = QString::fromStdString(recovery->Offered()->mapFileName);
    // A path is named by its file, as the map messages do; the new field by its own name.
    const QString name = mapFileName == NoMapName ? mapFileName : QFileInfo(mapFileName).fileName();
    const Prompts::Answer answer = UserPrompts().Message(
        QCoreApplication::translate("MapRecovery", "Найдена несохранённая карта «%1». Восстановить её?")
            .arg(name),
        QCoreApplication::translate("MapRecovery", "Предупреждение"), Prompts::Buttons::YesNoCancel);
    switch (answer) {
    case Prompts::Answer::Yes:
        return RecoveryChoice::Restore;
    case Prompts::Answer::No:
        recovery->Refuse();
        return RecoveryChoice::Refused;
    default:
        return RecoveryChoice::Postponed;
    }
}

std::optional<QString> RestoreRecovery(MapEditor& editor)
{
    if (!recovery || !recovery->Offered())
        return std::nullopt;
    const QString mapFileName = QString::fromStdString(recovery->Offered()->mapFileName);
    recovery->Restore(editor);
    return mapFileName;
}

void RecoveryAtEnd()
{
    if (recovery)
        recovery->End();
}
