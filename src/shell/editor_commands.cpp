// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "shell/editor_commands.h"

#include <QCoreApplication>
#include <QAction>
#include <QActionGroup>
#include <QMargins>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionMenuItem>

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "dialogs/map_check_window.h"
#include "editor/map_editor.h"
#include "palette/tform2.h"
#include "platform/data_files.h"
#include "platform/desktop.h"
#include "platform/file_names.h"
#include "platform/prompts.h"
#include "platform/window_place.h"
#include "render/editor_screen.h"
#include "render/play_graphics_state.h"
#include "shell/map_check_play.h"
#include "shell/map_recovery.h"
#include "shell/screen_flow.h"
#include "shell/window_state.h"

namespace {

QString Warning() { return QCoreApplication::translate("EditorCommands", "Предупреждение"); }

// One item of the menu bar: a command, a tool or a colour to choose, a separator ("-") or a submenu.
struct BarItem {
    // The kind decides which of the other fields count: action for a command, choice for a tool or
    // a colour, children for a submenu. The helper functions below fill the rest with empty
    // values.
    enum class Kind { Command, Tool, Color, Separator, Submenu };
    Kind kind;
    const char* name;
    const char* caption;
    const char* keys;  // shortcuts, separated by ";"
    // Null except for a command. BuildMenuBar calls it through Run, so the function itself need
    // not ask whether the editor is open.
    void (EditorCommands::*action)();
    int choice;  // the tool or colour number
    // A vector may hold the type that is still being defined here; the standard allows this for
    // std::vector since C++17.
    std::vector<BarItem> children;
};

// A separator shows no text but still has a name, which becomes its object name like that of the
// other items.
BarItem Separator(const char* name) { return {BarItem::Kind::Separator, name, "", "", nullptr, 0, {}}; }
BarItem Command(const char* name, const char* caption, void (EditorCommands::*action)(),
                const char* keys = "")
{
    return {BarItem::Kind::Command, name, caption, keys, action, 0, {}};
}
BarItem Tool(const char* name, const char* caption, PaintTool tool, const char* key)
{
    return {BarItem::Kind::Tool, name, caption, key, nullptr, static_cast<int>(tool), {}};
}
BarItem Color(const char* name, const char* caption, BallHue color, const char* key)
{
    // The colour is kept as its index so that tools and colours share one int field; BallHueOf
    // turns it back when the item is triggered.
    return {BarItem::Kind::Color, name, caption, key, nullptr, ColorIndex(color), {}};
}
BarItem Submenu(const char* name, const char* caption, std::vector<BarItem> children)
{
    return {BarItem::Kind::Submenu, name, caption, "", nullptr, 0, std::move(children)};
}

// The captions are only marked for translation here and are translated by tr when the bar is
// built. The names are more than labels: SetMenus, UpdateUndoItems and BuildMenuBar look up
// nEditor, nHelp, nUndo, nRedo, nBlue, nMagenta and nRandom by them, so a renamed item must be
// renamed there too.
const std::vector<BarItem>& MenuBarTable()
{
    using E = EditorCommands;
    static const std::vector<BarItem> table = {
        Submenu(
            "nEditor", QT_TRANSLATE_NOOP("EditorCommands", "Редактор карт"),
            {
                Command("N29", QT_TRANSLATE_NOOP("EditorCommands", "Пустое поле"), &E::NewField, "Shift+F4"),
                Command("N7", QT_TRANSLATE_NOOP("EditorCommands", "Открыть карту"), &E::OpenMap, "Shift+F3"),
                Command("N8", QT_TRANSLATE_NOOP("EditorCommands", "Сохранить карту"), &E::SaveMap,
                        "Shift+F2"),
                Command("nUndo", QT_TRANSLATE_NOOP("EditorCommands", "Отменить"), &E::Undo, "Ctrl+Z"),
                Command("nRedo", QT_TRANSLATE_NOOP("EditorCommands", "Повторить"), &E::Redo,
                        "Ctrl+Y;Ctrl+Shift+Z"),
                Command("nTestPlay", QT_TRANSLATE_NOOP("EditorCommands", "Проверить карту"), &E::TestPlay,
                        "F9"),
                Command("nCheckMap", QT_TRANSLATE_NOOP("EditorCommands", "Оценить карту"), &E::CheckMap,
                        "F8"),
                Separator("N9"),
                // Single keys for the tools (the line, the ring, the filled circle, the fill, the
                // brush) and for the colours in the order of the palette's strip; none of them is
                // a key of the play or of the menus.
                Submenu(
                    "N10", QT_TRANSLATE_NOOP("EditorCommands", "Панель инструментов"),
                    {
                        Tool("nCircle", QT_TRANSLATE_NOOP("EditorCommands", "Окружность"), PaintTool::Circle,
                             "O"),
                        Tool("nBrush", QT_TRANSLATE_NOOP("EditorCommands", "Кисть"), PaintTool::Brush, "B"),
                        Tool("nFillCircle", QT_TRANSLATE_NOOP("EditorCommands", "Круг"),
                             PaintTool::FilledCircle, "C"),
                        Tool("nLine", QT_TRANSLATE_NOOP("EditorCommands", "Линия"), PaintTool::Line, "L"),
                        Tool("nFill", QT_TRANSLATE_NOOP("EditorCommands", "Заливка"), PaintTool::Fill, "F"),
                        Separator("N16"),
                        Submenu("N17", QT_TRANSLATE_NOOP("EditorCommands", "Выбрать цвет шарика"),
                                {
                                    Color("nRed", QT_TRANSLATE_NOOP("EditorCommands", "Красный"),
                                          BallHue::Red, "5"),
                                    Color("nYellow", QT_TRANSLATE_NOOP("EditorCommands", "Жёлтый"),
                                          BallHue::Yellow, "4"),
                                    Color("nGreen", QT_TRANSLATE_NOOP("EditorCommands", "Зелёный"),
                                          BallHue::Green, "3"),
                                    Color("nCayn", QT_TRANSLATE_NOOP("EditorCommands", "Бирюзовый"),
                                          BallHue::Turquoise, "2"),
                                    Color("nBlue", QT_TRANSLATE_NOOP("EditorCommands", "Синий"),
                                          BallHue::Blue, "1"),
                                    Color("nMagenta", QT_TRANSLATE_NOOP("EditorCommands", "Сиреневый"),
                                          BallHue::Lilac, "6"),
                                    Separator("N36"),
                                    Color("nRandom", QT_TRANSLATE_NOOP("EditorCommands", "Случайный"),
                                          BallHue::Random, "7"),
                                }),
                    }),
                Separator("N31"),
                Command("N24", QT_TRANSLATE_NOOP("EditorCommands", "Покинуть редактор карт"), &E::Leave,
                        "F10"),
                Command("N30", QT_TRANSLATE_NOOP("EditorCommands", "Выход"), &E::Quit),
            }),
        Submenu(
            "nHelp", QT_TRANSLATE_NOOP("EditorCommands", "Справка"),
            {
                Command("nRules", QT_TRANSLATE_NOOP("EditorCommands", "Правила игры"), &E::ShowRules, "F1"),
                Command("nAbout", QT_TRANSLATE_NOOP("EditorCommands", "О программе"), &E::ShowAbout, "F6"),
            }),
    };
    return table;
}

// A menu whose one-of-a-kind choices keep the check mark they always had, not a radio dot.
class ChoiceMenu : public QMenu {
public:
    using QMenu::QMenu;

protected:
    // Changes only how the mark is drawn. That one choice excludes the others is the work of the
    // action groups, which this leaves alone.
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override
    {
        // The base class goes first, because it fills in the check type that is tested and
        // replaced below.
        QMenu::initStyleOption(option, action);
        if (option->checkType == QStyleOptionMenuItem::Exclusive)
            option->checkType = QStyleOptionMenuItem::NonExclusive;
    }
};

// The colour the editor starts with.
constexpr BallHue StartColor = BallHue::Red;

}  // namespace

// The palette and both groups must exist before BuildMenuBar, which adds actions to them. Tools
// and colours have separate groups, so one tool and one colour can be checked at the same time.
// The palette's callbacks go straight to SelectTool and SelectColor, without the follow-up work of
// Run.
EditorCommands::EditorCommands(QWidget* window, QMenuBar* bar, EditorWindow& host, const Uses& uses)
    : bar_(bar), host_(host), app_(uses), editor_(uses.editor),
      palette_(new TForm2(uses.editor, uses.graphics, window)), tools_(new QActionGroup(this)),
      colors_(new QActionGroup(this)), mapFileName_(NoMapName)
{
    tools_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    colors_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    palette_->ToolClicked = [this](PaintTool tool) { SelectTool(tool); };
    palette_->ColorPicked = [this](BallHue color) { SelectColor(color); };
    BuildMenuBar();
}

void EditorCommands::BuildMenuBar()
{
    // Adds one item and, for a submenu, calls itself for the children. It is a std::function
    // because a lambda held in an auto variable cannot name itself in its own body.
    const std::function<void(QWidget*, const BarItem&)> add = [&](QWidget* parent, const BarItem& item) {
        QAction* action = nullptr;
        if (item.kind == BarItem::Kind::Submenu) {
            QMenu* menu = new ChoiceMenu(tr(item.caption), parent);
            for (const BarItem& child : item.children)
                add(menu, child);
            action = menu->menuAction();
        } else {
            // The parent is the menu the item stands in, and the menus in turn hang under the bar.
            // This chain is what lets findChildren on the bar reach the items at any depth.
            action = new QAction(tr(item.caption), parent);
            action->setSeparator(item.kind == BarItem::Kind::Separator);
            QList<QKeySequence> keys;
            // "Ctrl+Y;Ctrl+Shift+Z" gives two shortcuts, the first being the primary one. An empty
            // string gives an empty list, since empty parts are skipped.
            for (const QString& k : QString::fromLatin1(item.keys).split(u';', Qt::SkipEmptyParts))
                keys.append(QKeySequence(k));
            action->setShortcuts(keys);
            const int choice = item.choice;
            switch (item.kind) {
            case BarItem::Kind::Command: {
                const auto command = item.action;
                connect(action, &QAction::triggered, this,
                        [this, command] { Run([this, command] { (this->*command)(); }); });
                break;
            }
            case BarItem::Kind::Tool:
                action->setCheckable(true);
                action->setData(choice);
                tools_->addAction(action);
                // The triggered signal comes from the user or from trigger(), not from
                // setChecked(). SelectTool can therefore check this same item without starting the
                // command again.
                connect(action, &QAction::triggered, this, [this, choice] {
                    Run([this, choice] { SelectTool(static_cast<PaintTool>(choice)); });
                });
                break;
            case BarItem::Kind::Color:
                action->setCheckable(true);
                action->setData(choice);
                colors_->addAction(action);
                connect(action, &QAction::triggered, this,
                        [this, choice] { Run([this, choice] { SelectColor(BallHueOf(choice)); }); });
                break;
            case BarItem::Kind::Separator:
            case BarItem::Kind::Submenu:
                break;
            }
        }
        action->setObjectName(QString::fromLatin1(item.name));
        parent->addAction(action);
    };
    for (const BarItem& item : MenuBarTable())
        add(bar_, item);
    // The shortcuts work as well while the palette window has the focus.
    for (QAction* action : bar_->findChildren<QAction*>())
        if (!action->shortcuts().isEmpty())
            palette_->addAction(action);
    // The palette names the keys of what it offers.
    for (QAction* action : tools_->actions())
        palette_->ShowToolKey(static_cast<PaintTool>(action->data().toInt()),
                              action->shortcut().toString(QKeySequence::NativeText));
    // In the table the six colours have the keys 1 to 6 from blue to lilac, and the random colour
    // has 7. The two ends of that run and the random key are passed on, so a change to the colour
    // keys or their order must be matched here. The three items must exist, as the lookups are not
    // tested for null.
    palette_->ShowColorKeys(
        MenuItem(QStringLiteral("nBlue"))->shortcut().toString(QKeySequence::NativeText),
        MenuItem(QStringLiteral("nMagenta"))->shortcut().toString(QKeySequence::NativeText),
        MenuItem(QStringLiteral("nRandom"))->shortcut().toString(QKeySequence::NativeText));
    // The bar starts hidden and its items disabled; Open or Reopen turns them on.
    SetMenus(false);
}

// Searches the bar and its submenus for the object name given in the table, and returns null when
// there is no such item.
QAction* EditorCommands::MenuItem(const QString& name) const
{
    for (QAction* action : bar_->findChildren<QAction*>())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

// Disabling the items as well as hiding the bar matters, because a disabled action does not answer
// to its shortcut.
void EditorCommands::SetMenus(bool active)
{
    for (QAction* action : bar_->findChildren<QAction*>())
        action->setEnabled(active);
    for (const char* top : {"nEditor", "nHelp"}) {
        QAction* item = MenuItem(QString::fromLatin1(top));
        item->setVisible(active);
        item->setEnabled(active);
    }
    bar_->setVisible(active);
    // This must come last: the loop above has enabled undo and redo like the rest, and here they
    // get the state that fits the editor's history.
    UpdateUndoItems();
}

// The common path for commands from the menu, from shortcuts and from ChoiceKey. Outside the
// editor it does nothing; otherwise it runs the command and then brings the note, the check window
// and the recovery copy up to date.
void EditorCommands::Run(const std::function<void()>& command)
{
    if (!host_.Flags().EditorMode)
        return;
    command();
    ClearNote();
    // The mode is asked again because the command itself may have left the editor, as Leave or a
    // test play can; the check window is then not given the map.
    if (checkWindow_ && host_.Flags().EditorMode)
        checkWindow_->MapChanged(editor_.EditorField);
    app_.recovery.AfterStep(editor_, mapFileName_, host_.Flags().EditorMode);
}

// Does the follow-up of Run without a command of its own. It also refreshes the undo items, which
// Run leaves to the commands.
void EditorCommands::StepDone()
{
    UpdateUndoItems();
    ClearNote();
    if (checkWindow_)
        checkWindow_->MapChanged(editor_.EditorField);
    app_.recovery.AfterStep(editor_, mapFileName_, host_.Flags().EditorMode);
}

void EditorCommands::ShowNote(const QString& note)
{
    host_.SetCaption(Caption(mapFileName_));
    app_.editorScreen.Note = note;
    // ClearNote compares against this revision. A note shown at revision 7 stays while the player
    // changes tools and goes once the revision is no longer 7.
    noteRevision_ = editor_.Revision;
}

void EditorCommands::ClearNote()
{
    // Only an edit takes the note down; a command that changes nothing on the map leaves it.
    if (app_.editorScreen.Note.isEmpty() || !host_.Flags().EditorMode || editor_.Revision == noteRevision_)
        return;
    app_.editorScreen.Note.clear();
    // The note is already empty at this point, so the newly composed frame no longer carries it.
    host_.ComposeFrame(true);
}

QString EditorCommands::Caption(const QString& mapFileName)
{
    return tr("Редактор карт [%1]").arg(mapFileName);
}

// Without restore, or when there is nothing to restore, the map and its name stay as they are. The
// recovery is still told of the present state in either case.
void EditorCommands::OfferRecovery(bool restore)
{
    if (const std::optional<QString> restored = restore ? app_.recovery.Restore(editor_) : std::nullopt) {
        // The name is set before AfterStep below, which is handed mapFileName_ together with the
        // restored map.
        SetMapFileName(*restored);
        host_.SetCaption(Caption(*restored));
        host_.ComposeFrame(true);
    }
    app_.recovery.AfterStep(editor_, mapFileName_, host_.Flags().EditorMode);
}

// Outside the editor both items are off, whatever the history holds. Call this after anything that
// may change the history or the mode.
void EditorCommands::UpdateUndoItems()
{
    if (QAction* undo = MenuItem(QStringLiteral("nUndo")))
        undo->setEnabled(host_.Flags().EditorMode && editor_.CanUndo());
    if (QAction* redo = MenuItem(QStringLiteral("nRedo")))
        redo->setEnabled(host_.Flags().EditorMode && editor_.CanRedo());
}

void EditorCommands::PlacePalette()
{
    // Shown before it is measured, since a window gets its frame only when it is shown. The frame
    // may come later still, which the margins below make up for.
    palette_->show();
    // Beside the main window, on its right where the screen has room, else on its left; whole on the
    // screen in any case.
    const QRect outer = host_.OuterGeometry();
    // A palette shown for the first time has no frame yet: the main window's stands for it, so that
    // its title bar lands on the screen too.
    QMargins frame;
    // Equal rectangles mean that there is no frame yet. If the main window's contents start at x
    // 108 and its frame at 100, the left margin is 8. With a frame in place the margins stay zero,
    // so it is not counted twice.
    if (palette_->frameGeometry() == palette_->geometry())
        if (const QWidget* main = palette_->parentWidget())
            frame = QMargins(main->geometry().left() - main->frameGeometry().left(),
                             main->geometry().top() - main->frameGeometry().top(),
                             main->frameGeometry().right() - main->geometry().right(),
                             main->frameGeometry().bottom() - main->geometry().bottom());
    const QSize size = palette_->frameGeometry().size().grownBy(frame);
    // QRect::right() is the last column inside: a window at 100 that is 800 wide has right() 899,
    // so the palette starts at 900. On the left side a palette 200 wide starts at 100 - 200 = -100
    // and ends at column 99.
    const QRect place = FirstFree({QRect(QPoint(outer.right() + 1, outer.top()), size),
                                   QRect(QPoint(outer.left() - size.width(), outer.top()), size)},
                                  {outer}, app_.desktop, *palette_);
    // The place is meant for the window with its frame. While the frame is only assumed, the
    // contents are moved in by its left and top margins; otherwise both are zero.
    palette_->move(place.topLeft() + QPoint(frame.left(), frame.top()));
}

void EditorCommands::Open()
{
    // Close may have left this set in an earlier session; a newly opened editor must not bring
    // that check back.
    checkWasOpen_ = false;
    SetMenus(true);
    // With false the field is not taken from a file. The name is passed only because the function
    // asks for one.
    EditorLoad(false, mapFileName_);
    host_.ComposeFrame(true);
    // The window gets its size before the palette is placed, because PlacePalette measures from
    // its outer edges.
    host_.SizeWindow();
    PlacePalette();
    SelectColor(StartColor);
    SelectTool(PaintTool::Brush);
}

// Puts away the menus and windows but does not touch the map, tool or colour in editor_, which
// Reopen relies on. Whether the check window was visible has to be noted before it is hidden.
void EditorCommands::Close()
{
    SetMenus(false);
    palette_->hide();
    // The check stops with the editor; back from a test play it starts again.
    checkWasOpen_ = checkWindow_ && checkWindow_->isVisible();
    if (checkWindow_)
        checkWindow_->hide();
}

// Unlike Open, this loads nothing: the map in hand stays, and the tool and colour are those the
// editor still holds.
void EditorCommands::Reopen()
{
    SetMenus(true);
    host_.SizeWindow();
    PlacePalette();
    SelectColor(editor_.EditorColor);
    SelectTool(editor_.EditorTool);
    // Reading the flag also clears it, so one closing brings the check back at most once.
    if (std::exchange(checkWasOpen_, false))
        CheckMap();
}

// Hides both windows without changing the menus or noting whether the check was open, so Reopen
// does not bring the check back on account of this call.
void EditorCommands::ClosePalette()
{
    palette_->hide();
    if (checkWindow_)
        checkWindow_->hide();
}

// The window is made and placed at the first check and kept afterwards, so later checks leave it
// where the player has put it.
void EditorCommands::CheckMap()
{
    if (!checkWindow_) {
        checkWindow_ = new MapCheckWindow(palette_->parentWidget(), MapCheckPlay(), MapCheckMode());
        // Beside the main window and the palette, never over them: right of the palette, under it, left
        // of the main window, in that order of preference.
        checkWindow_->adjustSize();
        const QRect outer = host_.OuterGeometry();
        const QRect palette = palette_->frameGeometry();
        const QSize size = checkWindow_->frameGeometry().size();
        const QRect place = FirstFree({QRect(QPoint(palette.right() + 1, palette.top()), size),
                                       QRect(QPoint(palette.left(), palette.bottom() + 1), size),
                                       QRect(QPoint(outer.left() - size.width(), outer.top()), size)},
                                      {outer, palette}, app_.desktop, *checkWindow_);
        checkWindow_->move(place.topLeft());
    }
    // Reached for a new window and a kept one alike, so that asking again starts a check of the
    // map as it is now.
    checkWindow_->Check(editor_.EditorField);
}

// The question offers no Cancel, so the empty field follows whatever the answer. The name is reset
// before the restart so that the old map's name does not stay with the new field.
void EditorCommands::NewField()
{
    AskSaveMap();
    SetMapFileName(NoMapName);
    host_.RestartScreen();
}

void EditorCommands::OpenMap()
{
    // The question about the old map comes before the choice of the new one. If the player then
    // chooses no file, the map being edited stays in place.
    AskSaveMap();
    const std::optional<QString> chosen = AskMapToOpen(app_.prompts, app_.data);
    if (!chosen)
        return;
    // A file that cannot be opened leaves the map being edited as it was, under its own name.
    const QString previous = mapFileName_;
    // RestartScreen takes no file name, so the new one has to be set before the call and put back
    // when the call returns false.
    SetMapFileName(*chosen);
    if (!host_.RestartScreen()) {
        SetMapFileName(previous);
        host_.SetCaption(Caption(previous));
    }
}

// For a map with no unsaved changes this does nothing, because AskSaveMap then keeps its starting
// answer of No.
void EditorCommands::SaveMap() { AskSaveMap(); }
void EditorCommands::Leave() { host_.LeaveEditor(); }
void EditorCommands::TestPlay() { host_.StartTestPlay(); }

void EditorCommands::Quit()
{
    AskSaveMap();
    // The player has just answered, so MayCloseWithMap must let the closing pass without asking
    // again. The flag is cleared afterwards, so that a later closing asks as usual if the window
    // stays open.
    mapQuestionAnswered_ = true;
    host_.CloseWindow();
    mapQuestionAnswered_ = false;
}

void EditorCommands::AskSaveMap() { AskSaveMap(Prompts::Buttons::YesNo); }

// True when there is no map to lose: no editor in use, the map saved, or the question answered
// already. Otherwise the player is asked, this time with Cancel as a third choice.
bool EditorCommands::MayCloseWithMap()
{
    // Behind a test play the editor's map is still the one in hand.
    if (!(host_.Flags().EditorMode || host_.Flags().TestPlay) || editor_.EditorSaved || mapQuestionAnswered_)
        return true;
    switch (AskSaveMap(Prompts::Buttons::YesNoCancel)) {
    case Prompts::Answer::Yes:
        // Yes alone is not enough. If the player then backs out of the file choice or the writing
        // fails, the map is still unsaved and the window stays open.
        return editor_.EditorSaved;
    case Prompts::Answer::No:
        return true;
    default:
        return false;
    }
}

// Returns the answer to the first question, not whether the map was written. Yes also comes back
// after a cancelled file choice or a failed write, so a caller that needs to know must look at
// EditorSaved.
Prompts::Answer EditorCommands::AskSaveMap(Prompts::Buttons buttons)
{
    Prompts::Answer answer = Prompts::Answer::No;
    if (!editor_.EditorSaved)
        answer =
            app_.prompts.Message(tr("Файл не сохранён. Хотите ли вы сохранить его?"), Warning(), buttons);
    // The answer is also No when the map was saved and nothing was asked, hence the second look at
    // EditorSaved. Cancel does not count as giving the map up.
    if (!editor_.EditorSaved && answer == Prompts::Answer::No)
        app_.recovery.Declined();  // the player gives the map up
    if (answer != Prompts::Answer::Yes)
        return answer;
    // Goes round again only when the player refuses to overwrite a file, and so gets to choose
    // another name. Every other path returns.
    for (;;) {
        const std::optional<QString> chosen =
            AskMapToSave(app_.prompts, MapSaveProposal(app_.data, mapFileName_));
        if (!chosen)
            return answer;
        QString name = *chosen;
        if (!name.contains(MapExtension))
            name += MapExtension;
        // Tested after the extension is added, so the question is about the very file that would
        // be written.
        if (QFileInfo::exists(name)) {
            const Prompts::Answer overwrite = app_.prompts.Message(tr("Файл уже существует. Перезаписать?"),
                                                                   Warning(), Prompts::Buttons::YesNoCancel);
            if (overwrite == Prompts::Answer::No)
                continue;
            // Cancel gives up the saving altogether; the map stays unsaved.
            if (overwrite != Prompts::Answer::Yes)
                return answer;
        }
        // A map whose writing failed is still unsaved: the next command asks again.
        editor_.MarkSaved(editor_.EditorSave(LocalPath(name)) != EditorSaveResult::Failed);
        return answer;
    }
}

// Prepares the screen and sprites, then loads the field, from the file only if fromFile is set.
// The undo items are refreshed even when loading fails, and the result goes back to the caller.
bool EditorCommands::EditorLoad(bool fromFile, const QString& fileName)
{
    app_.editorScreen.SizeEditorBitmap();
    app_.editorScreen.Note.clear();  // it told of the map before
    ReloadSpriteSheet(app_.graphics, app_.prompts, app_.data);
    const bool loaded = editor_.EditorLoadField(fromFile, LocalPath(fileName));
    UpdateUndoItems();
    return loaded;
}

void EditorCommands::AbandonPress()
{
    editor_.EditorAbandonPress();
    UpdateUndoItems();
}

// The frame is composed again only if something was undone. The items are refreshed afterwards,
// since one step back may use up the undo history and make redo possible.
void EditorCommands::Undo()
{
    if (editor_.EditorUndo())
        host_.ComposeFrame(true);
    UpdateUndoItems();
}

void EditorCommands::Redo()
{
    if (editor_.EditorRedo())
        host_.ComposeFrame(true);
    UpdateUndoItems();
}

void EditorCommands::ShowRules() { host_.ShowModal(ModalWindow::Rules); }
void EditorCommands::ShowAbout() { host_.ShowModal(ModalWindow::About); }

// Finds the menu item whose shortcut is this key and triggers it, so the command goes through Run
// as from the menu. True means that the key belongs to an item, not that the item did anything.
bool EditorCommands::ChoiceKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!host_.Flags().EditorMode || key <= 0)
        return false;
    // The modifiers are part of the comparison: a plain O matches the circle tool, while Ctrl+O
    // does not.
    const QKeySequence sequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
    for (QAction* action : bar_->findChildren<QAction*>())
        if (action->shortcuts().contains(sequence)) {
            // As with the shortcut, an item that is off (nothing to undo) takes the key and does nothing.
            action->trigger();
            return true;
        }
    return false;
}

// The one place where a tool is chosen, for the menu, the palette, Open and Reopen, so that the
// editor, the checked item and the palette's mark agree. A number past the last tool changes
// nothing.
void EditorCommands::SelectTool(PaintTool tool)
{
    if (static_cast<int>(tool) >= PaintToolCount)
        return;
    editor_.ChooseTool(tool);
    // Checking the new item unchecks the former one, as the group is exclusive.
    for (QAction* action : tools_->actions())
        if (action->data().toInt() == static_cast<int>(tool))
            action->setChecked(true);
    palette_->MarkTool(tool);
}

void EditorCommands::SelectColor(BallHue color)
{
    // Random is not a ball colour itself but may be chosen, so it is let through by name; any
    // other value that is no ball colour is ignored.
    if (!IsBallColor(ColorIndex(color)) && color != BallHue::Random)
        return;
    editor_.ChooseColor(color);
    // The items hold the number that ColorIndex gave when the table was built, so the comparison
    // uses the same function.
    for (QAction* action : colors_->actions())
        if (action->data().toInt() == ColorIndex(color))
            action->setChecked(true);
    palette_->ShowColor(color);
}
