// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QRect>
#include <QString>

#include "editor/map_editor.h"
#include "platform/prompts.h"

#include <cstdint>
#include <functional>

class QAction;
class QActionGroup;
class QMenuBar;
class QWidget;
class DataFolders;
class Desktop;
class MapEditor;
class MapRecovery;
struct ScreenFlags;
class TForm2;
struct EditorScreenState;
struct PlayGraphicsState;
struct WindowState;
class MapCheckWindow;

// The modal windows a menu can open.
enum class ModalWindow { About, Rules, Scores };

// What the editor's commands need of the main window.
class EditorWindow {
public:
    virtual void ComposeFrame(bool full) = 0;
    virtual void SizeWindow() = 0;
    virtual QRect OuterGeometry() const = 0;
    virtual void SetCaption(const QString& caption) = 0;
    // The map file changed: the editor's screen starts again with it; false when it could not be read.
    virtual bool RestartScreen() = 0;
    virtual void LeaveEditor() = 0;
    // F9: a test play of the editor's map in front, the editor waiting behind it.
    virtual void StartTestPlay() = 0;
    virtual void CloseWindow() = 0;
    virtual void ShowModal(ModalWindow which) = 0;
    // Which screen is in front, as the screen flow has it.
    virtual const ScreenFlags& Flags() const = 0;

protected:
    virtual ~EditorWindow() = default;
};

// The editor's commands: its menu bar, built from a table, the palette window, the current tool and
// colour, and the map file it works on.
class EditorCommands : public QObject {
    Q_DECLARE_TR_FUNCTIONS(EditorCommands)

public:
    // What the commands work on and with; all of it outlives them.
    struct Uses {
        MapEditor& editor;
        EditorScreenState& editorScreen;
        PlayGraphicsState& graphics;  // the sprite sheet, read again on a load
        Prompts& prompts;
        Desktop& desktop;  // where the palette and the check's window go
        const DataFolders& data;
        MapRecovery& recovery;
    };
    EditorCommands(QWidget* window, QMenuBar* bar, EditorWindow& host, const Uses& uses);

    // The editor's part of the window comes in front with the brush and red, or goes.
    void Open();
    void Close();
    // Back from a test play: the menu bar and the palette as they were, tool, colour and map untouched.
    void Reopen();
    // The editor's plain caption, and a note below the map (a test play's outcome) until the next edit.
    void ShowNote(const QString& note);
    // The window closes: the palette goes with it, as left open it would keep the program running.
    void ClosePalette();
    // Once the editor's screen is up: the map left unsaved by a run that did not end, which the player
    // chose to take back (restore), becomes the editor's.
    void OfferRecovery(bool restore);
    // A press or release on the editor's screen completed a step.
    void StepDone();
    // The window's caption while the editor shows mapFileName.
    static QString Caption(const QString& mapFileName);
    // The map file in hand, for a play and the editor alike: NoMapName for a random map or a new field.
    // Written only here: by the editor's file commands and, for a play's start, by the screen flow.
    const QString& MapFileName() const { return mapFileName_; }
    void SetMapFileName(const QString& name) { mapFileName_ = name; }

    // The commands of the menu bar.
    void NewField();
    void OpenMap();
    void SaveMap();
    void Leave();
    void TestPlay();
    void CheckMap();
    void Quit();
    void Undo();
    void Redo();
    void ShowRules();
    void ShowAbout();

    // The only writers of the current tool and colour; the menu items, the palette's buttons and its
    // colour strip all come here, and the checked action of each group follows.
    void SelectTool(PaintTool tool);
    void SelectColor(BallHue color);
    // A key of the menu bar's items (a Qt key, by its place on a Latin layout, with its modifiers) that
    // no shortcut took, as a key of another layout is not: a tool or colour key, or Ctrl+Z for undo.
    // Triggers its item as the shortcut would. False for any other key.
    bool ChoiceKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Offers to save the editor's map while it is unsaved.
    void AskSaveMap();
    // The same question before the window closes from the editor, with Cancel: false when the
    // window is to stay, because the map maker cancelled or the map they chose to save was not saved.
    bool MayCloseWithMap();
    // Prepares the editor's pictures and fills its grid from a map file or empties it; false when
    // the file could not be read, which leaves the grid as it was.
    bool EditorLoad(bool fromFile, const QString& fileName);
    // A modal window took the mouse: the press held on the field ends without a stroke.
    void AbandonPress();
    // Undo and redo are offered only when there is a step to take.
    void UpdateUndoItems();

    // A menu-bar item by its name ("N24", "nRed", "nEditor", ...); null for an unknown name.
    QAction* MenuItem(const QString& name) const;
    TForm2* Palette() const { return palette_; }
    // The map check's window once F8 made it; null before.
    MapCheckWindow* CheckWindow() const { return checkWindow_; }

private:
    void BuildMenuBar();
    Prompts::Answer AskSaveMap(Prompts::Buttons buttons);
    void SetMenus(bool active);
    void PlacePalette();
    // Runs an editor command only while the editor is active, whatever a stray shortcut does; what
    // it changed goes into the recovery copy.
    void Run(const std::function<void()>& command);
    // An edit takes the note down.
    void ClearNote();

    QMenuBar* bar_;
    EditorWindow& host_;
    Uses app_;
    MapEditor& editor_;
    TForm2* palette_;
    MapCheckWindow* checkWindow_ = nullptr;
    bool checkWasOpen_ = false;  // the check's window was up when a test play began
    QActionGroup* tools_;
    QActionGroup* colors_;
    bool mapQuestionAnswered_ = false;  // "Выход" has asked about the map already
    std::uint64_t noteRevision_ = 0;    // the map's revision when the note was put up
    QString mapFileName_;
};
