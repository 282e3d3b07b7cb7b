// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <optional>

#include <QString>

class MapEditor;
class Prompts;
class RecoveryCopy;

// Before the editor is entered: a copy left by a run that did not end normally is offered back.
// "Нет" deletes it; Cancel (Escape, the window closed) keeps it for the next time, and the editor
// is not entered.
enum class RecoveryChoice { NothingOffered, Restore, Refused, Postponed };

// The window's side of the editor's recovery copy. The calls are one line each where the editor
// completes a step, is entered or left, and where the program ends; without a copy they do nothing
// (tests of other things, a second program running beside the first).
class MapRecovery {
public:
    MapRecovery(RecoveryCopy* copy, Prompts& prompts) : copy_(copy), prompts_(prompts) {}

    // After a completed editor step (a press or release on the editor screen, a menu-bar command),
    // also when that command left the editor.
    void AfterStep(const MapEditor& editor, const QString& mapFileName, bool editorMode);
    // The player answered "Нет" to saving the map.
    void Declined();
    RecoveryChoice Ask();
    // After "Да", once the editor is entered: the copy becomes the editor's map. The name of its file.
    std::optional<QString> Restore(MapEditor& editor);
    // The program ends normally.
    void AtEnd();

private:
    RecoveryCopy* copy_;
    Prompts& prompts_;
};
