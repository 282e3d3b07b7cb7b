// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <optional>

#include <QString>

class MapEditor;
class RecoveryCopy;
struct WindowState;

// The window's side of the editor's recovery copy. The calls are one line each where the editor
// completes a step, is entered or left, and where the program ends; without a copy set they do
// nothing (tests of other things, a second program running beside the first).
void SetRecoveryCopy(RecoveryCopy* copy);

// After a completed editor step (a press or release on the editor screen, a menu-bar command),
// also when that command left the editor.
void RecoveryAfterStep(const MapEditor& editor, const WindowState& shell);
// The player answered "Нет" to saving the map.
void RecoveryDeclined();
// The editor was entered: the first entry after a run that did not end normally offers its map back.
// The name of the restored map's file when the player took it back.
std::optional<QString> RecoveryOnEntry(MapEditor& editor);
// The program ends normally.
void RecoveryAtEnd();
